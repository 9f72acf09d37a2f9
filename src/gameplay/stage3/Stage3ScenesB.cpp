#include "app/SceneRegistry.h"
#include "gameplay/stage3/GamePlayS03L06.h"
#include "gameplay/stage3/GamePlayS03L07.h"
#include "gameplay/stage3/GamePlayS03L08.h"
#include "gameplay/stage3/GamePlayS03L09.h"
#include "gameplay/stage3/GamePlayS03L10.h"

namespace emberkin {

void registerStage3ScenesB(SceneRegistry& registry) {
    registry.add("gameplay.GamePlayS03L06", sceneFactory<GamePlayS03L06>());
    registry.add("gameplay.GamePlayS03L07", sceneFactory<GamePlayS03L07>());
    registry.add("gameplay.GamePlayS03L08", sceneFactory<GamePlayS03L08>());
    registry.add("gameplay.GamePlayS03L09", sceneFactory<GamePlayS03L09>());
    registry.add("gameplay.GamePlayS03L10", sceneFactory<GamePlayS03L10>());
}

}  // namespace emberkin
