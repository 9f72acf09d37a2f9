#include "app/SceneRegistry.h"
#include "gameplay/stage2/GamePlayS02L01.h"
#include "gameplay/stage2/GamePlayS02L02.h"
#include "gameplay/stage2/GamePlayS02L03.h"
#include "gameplay/stage2/GamePlayS02L04.h"
#include "gameplay/stage2/GamePlayS02L05.h"

namespace emberkin {

void registerStage2ScenesA(SceneRegistry& registry) {
    registry.add("gameplay.GamePlayS02L01", sceneFactory<GamePlayS02L01>());
    registry.add("gameplay.GamePlayS02L02", sceneFactory<GamePlayS02L02>());
    registry.add("gameplay.GamePlayS02L03", sceneFactory<GamePlayS02L03>());
    registry.add("gameplay.GamePlayS02L04", sceneFactory<GamePlayS02L04>());
    registry.add("gameplay.GamePlayS02L05", sceneFactory<GamePlayS02L05>());
}

}  // namespace emberkin
