#include "app/SceneRegistry.h"
#include "gameplay/stage1/GamePlayS01L06.h"
#include "gameplay/stage1/GamePlayS01L07.h"
#include "gameplay/stage1/GamePlayS01L08.h"
#include "gameplay/stage1/GamePlayS01L09.h"
#include "gameplay/stage1/GamePlayS01L10.h"

namespace emberkin {

void registerStage1ScenesB(SceneRegistry& registry) {
    registry.add("gameplay.GamePlayS01L06", sceneFactory<GamePlayS01L06>());
    registry.add("gameplay.GamePlayS01L07", sceneFactory<GamePlayS01L07>());
    registry.add("gameplay.GamePlayS01L08", sceneFactory<GamePlayS01L08>());
    registry.add("gameplay.GamePlayS01L09", sceneFactory<GamePlayS01L09>());
    registry.add("gameplay.GamePlayS01L10", sceneFactory<GamePlayS01L10>());
}

}  // namespace emberkin
