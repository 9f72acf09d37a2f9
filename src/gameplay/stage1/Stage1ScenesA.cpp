#include "app/SceneRegistry.h"
#include "gameplay/stage1/GamePlayS01L02.h"
#include "gameplay/stage1/GamePlayS01L03.h"
#include "gameplay/stage1/GamePlayS01L04.h"
#include "gameplay/stage1/GamePlayS01L05.h"

namespace emberkin {

void registerStage1ScenesA(SceneRegistry& registry) {
    registry.add("gameplay.GamePlayS01L02", sceneFactory<GamePlayS01L02>());
    registry.add("gameplay.GamePlayS01L03", sceneFactory<GamePlayS01L03>());
    registry.add("gameplay.GamePlayS01L04", sceneFactory<GamePlayS01L04>());
    registry.add("gameplay.GamePlayS01L05", sceneFactory<GamePlayS01L05>());
}

}  // namespace emberkin
