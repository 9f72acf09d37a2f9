#include "app/SceneRegistry.h"

namespace emberkin {

void registerStage3Scenes(SceneRegistry& registry) {
    registerStage3ScenesA(registry);
    registerStage3ScenesB(registry);
}

}  // namespace emberkin
