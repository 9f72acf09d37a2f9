#pragma once
// The fixed registry of scene names: the director creates scenes only from it.
#include <string>
#include <vector>

#include "engine/ClassRegistry.h"

namespace emberkin {

class SceneRegistry : public ek::ClassRegistry {
  public:
    // The registry of the run (kept in the runtime's context), with every
    // scene class that exists in this build.
    static SceneRegistry& instance();
    SceneRegistry();
    // The 35 names of the game, whether or not their class exists yet.
    static const std::vector<std::string>& allSceneNames();
};

}  // namespace emberkin
