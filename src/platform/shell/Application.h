#pragma once
// The executable: options, then the game in a window or under the headless
// driver. The game comes from the executable's own entry point, so that the
// platform knows nothing of it.
#include <functional>
#include <memory>

#include "engine/DisplayObject.h"

namespace emberkin {

struct GameEntry {
    // The game's entry object, added to the stage.
    std::function<std::shared_ptr<ek::DisplayObject>()> createRoot;
    // Whether the game's first screen has come up and loaded (for
    // --exit-after-welcome).
    std::function<bool(const ek::DisplayObject& root)> firstScreenShown;
};

int runApplication(int argc, char** argv, const GameEntry& game);

}  // namespace emberkin
