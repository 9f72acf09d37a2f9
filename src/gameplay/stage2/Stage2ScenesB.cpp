/*
 * Registers the scenes of stage 2, levels 6 to 10, under their class names with "gameplay." in
 * front. The key is a plain string, so renaming a class does not change it.
 */
#include "gameplay/LevelScenes.h"
#include "gameplay/stage2/GamePlayS02L06.h"
#include "gameplay/stage2/GamePlayS02L07.h"
#include "gameplay/stage2/GamePlayS02L08.h"
#include "gameplay/stage2/GamePlayS02L09.h"
#include "gameplay/stage2/GamePlayS02L10.h"

namespace emberkin {

void registerStage2ScenesB(ek::ClassRegistry& registry) {
    registry.add<GamePlayS02L06>("gameplay.GamePlayS02L06");
    registry.add<GamePlayS02L07>("gameplay.GamePlayS02L07");
    registry.add<GamePlayS02L08>("gameplay.GamePlayS02L08");
    registry.add<GamePlayS02L09>("gameplay.GamePlayS02L09");
    registry.add<GamePlayS02L10>("gameplay.GamePlayS02L10");
}

}  // namespace emberkin
