/*
 * Ties each menu screen class to the string that names it in a scene switch. The strings must
 * match those the screens send with "gotoScene" letter for letter.
 */
#include "screens/MenuScenes.h"
#include "screens/ComicScreen.h"
#include "screens/CreditScreen.h"
#include "screens/LevelScreen.h"
#include "screens/StageScreen.h"
#include "screens/WelcomeScreen.h"

namespace emberkin {

void registerMenuScenes(ek::ClassRegistry& registry) {
    registry.add<CreditScreen>("screens.CreditScreen");
    registry.add<WelcomeScreen>("screens.WelcomeScreen");
    registry.add<StageScreen>("screens.StageScreen");
    registry.add<LevelScreen>("screens.LevelScreen");
    registry.add<ComicScreen>("screens.ComicScreen");
}

}  // namespace emberkin
