/*
 * Registers the scenes of stage 2, levels 1 to 5, under their class names with "gameplay." in
 * front. Type and key must be changed together, since the compiler does not compare them.
 */
#include "gameplay/LevelScenes.h"
#include "gameplay/stage2/GamePlayS02L01.h"
#include "gameplay/stage2/GamePlayS02L02.h"
#include "gameplay/stage2/GamePlayS02L03.h"
#include "gameplay/stage2/GamePlayS02L04.h"
#include "gameplay/stage2/GamePlayS02L05.h"

namespace emberkin {

void registerStage2ScenesA(ek::ClassRegistry& registry) {
    registry.add<GamePlayS02L01>("gameplay.GamePlayS02L01");
    registry.add<GamePlayS02L02>("gameplay.GamePlayS02L02");
    registry.add<GamePlayS02L03>("gameplay.GamePlayS02L03");
    registry.add<GamePlayS02L04>("gameplay.GamePlayS02L04");
    registry.add<GamePlayS02L05>("gameplay.GamePlayS02L05");
}

}  // namespace emberkin
