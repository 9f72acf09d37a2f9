/*
 * Adds levels 6 to 10 of stage 1, completing the set begun by registerStage1Scenes(). The keys are
 * plain strings, so renaming a class does not change the key it is found under.
 */
#include "gameplay/LevelScenes.h"
#include "gameplay/stage1/GamePlayS01L06.h"
#include "gameplay/stage1/GamePlayS01L07.h"
#include "gameplay/stage1/GamePlayS01L08.h"
#include "gameplay/stage1/GamePlayS01L09.h"
#include "gameplay/stage1/GamePlayS01L10.h"

namespace emberkin {

void registerStage1ScenesB(ek::ClassRegistry& registry) {
    registry.add<GamePlayS01L06>("gameplay.GamePlayS01L06");
    registry.add<GamePlayS01L07>("gameplay.GamePlayS01L07");
    registry.add<GamePlayS01L08>("gameplay.GamePlayS01L08");
    registry.add<GamePlayS01L09>("gameplay.GamePlayS01L09");
    registry.add<GamePlayS01L10>("gameplay.GamePlayS01L10");
}

}  // namespace emberkin
