/*
 * Registers the stage 2 scenes, one half after the other.
 */
#include "gameplay/LevelScenes.h"

namespace emberkin {

void registerStage2Scenes(ek::ClassRegistry& registry) {
    registerStage2ScenesA(registry);
    registerStage2ScenesB(registry);
}

}  // namespace emberkin
