/*
 * Adds levels 6 to 10 of stage 3 to the class registry; a further level needs both its header and
 * an add call here, since the list is written by hand.
 */
#include "gameplay/LevelScenes.h"
#include "gameplay/stage3/GamePlayS03L06.h"
#include "gameplay/stage3/GamePlayS03L07.h"
#include "gameplay/stage3/GamePlayS03L08.h"
#include "gameplay/stage3/GamePlayS03L09.h"
#include "gameplay/stage3/GamePlayS03L10.h"

namespace emberkin {

void registerStage3ScenesB(ek::ClassRegistry& registry) {
    registry.add<GamePlayS03L06>("gameplay.GamePlayS03L06");
    registry.add<GamePlayS03L07>("gameplay.GamePlayS03L07");
    registry.add<GamePlayS03L08>("gameplay.GamePlayS03L08");
    registry.add<GamePlayS03L09>("gameplay.GamePlayS03L09");
    registry.add<GamePlayS03L10>("gameplay.GamePlayS03L10");
}

}  // namespace emberkin
