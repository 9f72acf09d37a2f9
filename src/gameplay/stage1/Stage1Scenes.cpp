#include "app/SceneRegistry.h"
#include "gameplay/stage1/GamePlayS01L01.h"

namespace emberkin {

void registerStage1Scenes(SceneRegistry& registry) {
    registry.add("gameplay.GamePlayS01L01", sceneFactory<GamePlayS01L01>());
    registerStage1ScenesA(registry);
    registerStage1ScenesB(registry);
}

}  // namespace emberkin
