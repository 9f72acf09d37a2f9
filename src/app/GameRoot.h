#pragma once
#include <memory>

#include "engine/DisplayObject.h"

namespace emberkin {

// The game's entry object, which the platform adds to the stage.
std::shared_ptr<ek::DisplayObject> createGameRoot();

}  // namespace emberkin
