/*
 * Registers the stage 3 scenes by running both partial registrations.
 */
#include "gameplay/LevelScenes.h"

namespace emberkin {

void registerStage3Scenes(ek::ClassRegistry& registry) {
    registerStage3ScenesA(registry);
    registerStage3ScenesB(registry);
}

}  // namespace emberkin
