#pragma once
#include <memory>

#include "engine/DisplayObject.h"

namespace emberkin {

// The game's entry object, which the platform adds to the stage.
std::shared_ptr<ek::DisplayObject> createGameRoot();
// Whether the entry object's director shows the welcome screen with its
// textures in place (the end of start-up).
bool welcomeScreenShown(const ek::DisplayObject& root);

}  // namespace emberkin
