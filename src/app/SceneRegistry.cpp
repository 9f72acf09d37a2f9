/*
 * Fills itself with the menu and level scene classes on construction, and builds the list of all
 * scene names separately from them.
 */
#include "app/SceneRegistry.h"

#include "data/DataValue.h"
#include "data/SceneNames.h"
#include "engine/Runtime.h"
#include "gameplay/LevelTable.h"
#include "screens/MenuScenes.h"

namespace emberkin {

SceneRegistry& SceneRegistry::instance() {
    return ek::rt().context().get<SceneRegistry>();
}

SceneRegistry::SceneRegistry() {
    registerMenuScenes(*this);
    registerLevelScenes(*this);
}

const std::vector<std::string>& SceneRegistry::allSceneNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {scenes::kCredit, scenes::kWelcome, scenes::kStage,
                                      scenes::kLevel, scenes::kComic};
        // The loops add 3 x 10 = 30 names to the five above, with s changing slowest.
        for (int s = 1; s <= 3; ++s)
            for (int l = 1; l <= 10; ++l) n.push_back(scenes::level(s, l));
        return n;
    }();
    return names;
}

}  // namespace emberkin
