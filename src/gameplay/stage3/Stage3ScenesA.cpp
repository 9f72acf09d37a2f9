/*
 * Adds levels 1 to 5 of stage 3 to the class registry, with keys written out as strings, so
 * renaming a class in C++ leaves the key it is registered under unchanged.
 */
#include "gameplay/LevelScenes.h"
#include "gameplay/stage3/GamePlayS03L01.h"
#include "gameplay/stage3/GamePlayS03L02.h"
#include "gameplay/stage3/GamePlayS03L03.h"
#include "gameplay/stage3/GamePlayS03L04.h"
#include "gameplay/stage3/GamePlayS03L05.h"

namespace emberkin {

void registerStage3ScenesA(ek::ClassRegistry& registry) {
    registry.add<GamePlayS03L01>("gameplay.GamePlayS03L01");
    registry.add<GamePlayS03L02>("gameplay.GamePlayS03L02");
    registry.add<GamePlayS03L03>("gameplay.GamePlayS03L03");
    registry.add<GamePlayS03L04>("gameplay.GamePlayS03L04");
    registry.add<GamePlayS03L05>("gameplay.GamePlayS03L05");
}

}  // namespace emberkin
