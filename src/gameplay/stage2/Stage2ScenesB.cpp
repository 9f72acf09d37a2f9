#include "app/SceneRegistry.h"
#include "gameplay/stage2/GamePlayS02L06.h"
#include "gameplay/stage2/GamePlayS02L07.h"
#include "gameplay/stage2/GamePlayS02L08.h"
#include "gameplay/stage2/GamePlayS02L09.h"
#include "gameplay/stage2/GamePlayS02L10.h"

namespace emberkin {

void registerStage2ScenesB(SceneRegistry& registry) {
    registry.add("gameplay.GamePlayS02L06", sceneFactory<GamePlayS02L06>());
    registry.add("gameplay.GamePlayS02L07", sceneFactory<GamePlayS02L07>());
    registry.add("gameplay.GamePlayS02L08", sceneFactory<GamePlayS02L08>());
    registry.add("gameplay.GamePlayS02L09", sceneFactory<GamePlayS02L09>());
    registry.add("gameplay.GamePlayS02L10", sceneFactory<GamePlayS02L10>());
}

}  // namespace emberkin
