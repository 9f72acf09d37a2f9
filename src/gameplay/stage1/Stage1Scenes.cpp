/*
 * Registers level 1 directly, then hands the registry to two helpers for levels 2 to 10.
 */
#include "gameplay/LevelScenes.h"
#include "gameplay/stage1/GamePlayS01L01.h"

namespace emberkin {

void registerStage1Scenes(ek::ClassRegistry& registry) {
    registry.add<GamePlayS01L01>("gameplay.GamePlayS01L01");
    registerStage1ScenesA(registry);
    registerStage1ScenesB(registry);
}

}  // namespace emberkin
