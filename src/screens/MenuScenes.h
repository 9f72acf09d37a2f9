#pragma once
// The menu scenes, registered under their scene names.
#include "engine/ClassRegistry.h"

namespace emberkin {

void registerMenuScenes(ek::ClassRegistry& registry);

}  // namespace emberkin
