/*
 * Creates the entry object and later casts a root back to that type to ask its director about
 * start-up.
 */
#include "app/GameRoot.h"

#include "app/EmberkinAndroid.h"
#include "app/GameClass.h"
#include "data/SceneNames.h"

namespace emberkin {

std::shared_ptr<ek::DisplayObject> createGameRoot() {
    return std::make_shared<EmberkinAndroid>();
}

bool welcomeScreenShown(const ek::DisplayObject& root) {
    const auto* entry = dynamic_cast<const EmberkinAndroid*>(&root);
    // A root of another type, or a director not yet created, yields false.
    const GameClass* director = entry ? entry->director() : nullptr;
    // The name alone is too early: the loading flag starts true and clears only in
    // onLoading(false).
    return director && director->currentSceneName() == scenes::kWelcome && !director->loadingFlag();
}

}  // namespace emberkin
