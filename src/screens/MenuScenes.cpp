/*
 * Maps five scene names to their screen classes; kWelcome, kStage, kLevel and kComic are also the
 * names the screens here send with kGotoScene.
 */
#include "screens/MenuScenes.h"
#include "data/SceneNames.h"
#include "screens/ComicScreen.h"
#include "screens/CreditScreen.h"
#include "screens/LevelScreen.h"
#include "screens/StageScreen.h"
#include "screens/WelcomeScreen.h"

namespace emberkin {

void registerMenuScenes(ek::ClassRegistry& registry) {
    registry.add<CreditScreen>(scenes::kCredit);
    registry.add<WelcomeScreen>(scenes::kWelcome);
    registry.add<StageScreen>(scenes::kStage);
    registry.add<LevelScreen>(scenes::kLevel);
    registry.add<ComicScreen>(scenes::kComic);
}

}  // namespace emberkin
