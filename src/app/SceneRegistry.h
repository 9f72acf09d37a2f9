#pragma once
// The fixed registry of scene names: the director creates scenes only from it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Container.h"

namespace emberkin {

class SceneRegistry {
  public:
    using Factory = std::function<std::shared_ptr<ek::Container>()>;

    // The registry of the run (kept in the runtime's context), with every
    // scene class that exists in this build.
    static SceneRegistry& instance();
    SceneRegistry();
    // The 35 names of the game, whether or not their class exists yet.
    static const std::vector<std::string>& allSceneNames();

    void add(const std::string& name, Factory factory);
    // nullptr for a name outside the registry.
    Factory find(const std::string& name) const;
    bool has(const std::string& name) const { return factories_.count(name) > 0; }

  private:
    std::map<std::string, Factory> factories_;
};

// Each group of scenes registers its own classes.
void registerMenuScenes(SceneRegistry& registry);
void registerStage1Scenes(SceneRegistry& registry);
void registerStage2Scenes(SceneRegistry& registry);
void registerStage3Scenes(SceneRegistry& registry);
void registerStage1ScenesA(SceneRegistry& registry);  // levels 2 to 5
void registerStage1ScenesB(SceneRegistry& registry);  // levels 6 to 10
void registerStage2ScenesA(SceneRegistry& registry);  // levels 1 to 5
void registerStage2ScenesB(SceneRegistry& registry);  // levels 6 to 10
void registerStage3ScenesA(SceneRegistry& registry);  // levels 1 to 5
void registerStage3ScenesB(SceneRegistry& registry);  // levels 6 to 10

template <class T>
SceneRegistry::Factory sceneFactory() {
    return [] { return std::make_shared<T>(); };
}

}  // namespace emberkin
