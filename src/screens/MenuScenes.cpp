#include "app/SceneRegistry.h"
#include "screens/ComicScreen.h"
#include "screens/CreditScreen.h"
#include "screens/LevelScreen.h"
#include "screens/StageScreen.h"
#include "screens/WelcomeScreen.h"

namespace emberkin {

void registerMenuScenes(SceneRegistry& registry) {
    registry.add("screens.CreditScreen", sceneFactory<CreditScreen>());
    registry.add("screens.WelcomeScreen", sceneFactory<WelcomeScreen>());
    registry.add("screens.StageScreen", sceneFactory<StageScreen>());
    registry.add("screens.LevelScreen", sceneFactory<LevelScreen>());
    registry.add("screens.ComicScreen", sceneFactory<ComicScreen>());
}

}  // namespace emberkin
