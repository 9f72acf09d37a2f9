#include "app/SceneRegistry.h"
#include "screens/CreditScreen.h"

namespace emberkin {

void registerMenuScenes(SceneRegistry& registry) {
    registry.add("screens.CreditScreen", sceneFactory<CreditScreen>());
}

}  // namespace emberkin
