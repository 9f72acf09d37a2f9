#include "app/SceneRegistry.h"
#include "gameplay/stage3/GamePlayS03L01.h"
#include "gameplay/stage3/GamePlayS03L02.h"
#include "gameplay/stage3/GamePlayS03L03.h"
#include "gameplay/stage3/GamePlayS03L04.h"
#include "gameplay/stage3/GamePlayS03L05.h"

namespace emberkin {

void registerStage3ScenesA(SceneRegistry& registry) {
    registry.add("gameplay.GamePlayS03L01", sceneFactory<GamePlayS03L01>());
    registry.add("gameplay.GamePlayS03L02", sceneFactory<GamePlayS03L02>());
    registry.add("gameplay.GamePlayS03L03", sceneFactory<GamePlayS03L03>());
    registry.add("gameplay.GamePlayS03L04", sceneFactory<GamePlayS03L04>());
    registry.add("gameplay.GamePlayS03L05", sceneFactory<GamePlayS03L05>());
}

}  // namespace emberkin
