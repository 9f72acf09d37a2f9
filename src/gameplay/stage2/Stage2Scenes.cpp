#include "app/SceneRegistry.h"

namespace emberkin {

void registerStage2Scenes(SceneRegistry& registry) {
    registerStage2ScenesA(registry);
    registerStage2ScenesB(registry);
}

}  // namespace emberkin
