/*
 * Adds levels 2 to 5 of stage 1 to the registry it is given, each under a string key;
 * registerStage1Scenes() calls it after adding level 1.
 */
#include "gameplay/LevelScenes.h"
#include "gameplay/stage1/GamePlayS01L02.h"
#include "gameplay/stage1/GamePlayS01L03.h"
#include "gameplay/stage1/GamePlayS01L04.h"
#include "gameplay/stage1/GamePlayS01L05.h"

namespace emberkin {

void registerStage1ScenesA(ek::ClassRegistry& registry) {
    registry.add<GamePlayS01L02>("gameplay.GamePlayS01L02");
    registry.add<GamePlayS01L03>("gameplay.GamePlayS01L03");
    registry.add<GamePlayS01L04>("gameplay.GamePlayS01L04");
    registry.add<GamePlayS01L05>("gameplay.GamePlayS01L05");
}

}  // namespace emberkin
