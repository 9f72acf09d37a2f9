#pragma once
// A whole game in the test process: the runtime on virtual time, the headless
// platform services (software textures, silent audio that traces what it
// plays, an in-memory store), the build's media, and the trace kept in memory.
//
//   GameHarness h;                        // seed 1
//   auto level = h.startLevel(1, 4);      // stage set loaded, overlay closed
//   h.tap(640, 400);  h.frames(60);
//   auto s = h.events("summary");         // JSON objects of the trace
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/DisplayObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Runtime.h"
#include "support/StageDriver.h"

namespace emberkin {
class LevelScene;
class GameClass;
}  // namespace emberkin

namespace emberkin::test {

class GameHarness : public StageDriver {
  public:
    explicit GameHarness(std::uint64_t seed = 1);
    // The progress kept on disk in `storeFolder` (as the game's own file
    // store), so that a second harness on the same folder loads it.
    GameHarness(std::uint64_t seed, const std::filesystem::path& storeFolder);
    // Media from another folder than the build's (broken-media tests).
    GameHarness(std::uint64_t seed, const std::filesystem::path& storeFolder,
                const std::filesystem::path& mediaFolder);
    ~GameHarness() override;
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // The whole game from its entry object, run until the welcome screen has
    // drawn (its "loading" false).
    void startGame();
    // Only places the entry object on the stage: start-up then runs frame by
    // frame as the test steps it.
    void launchGame();
    GameClass* director() const;
    // The director's current scene (nullptr before start-up).
    ek::Container* currentScene() const;

    // The level scene of stage s, level l on its own, as the level list would
    // start it: the welcome and stage sets loaded, DataValue's current stage
    // and level set, the tutorial setting as given; returns once the overlay
    // has sent "closeTutorial" (with the tutorial on: after tapping Close).
    std::shared_ptr<LevelScene> startLevel(int stage, int level, bool tutorial = false);
    // The same for a scene made by `make` (a test's own level) in the place of
    // level l of stage s.
    std::shared_ptr<LevelScene> startLevelWith(
        int stage, int level, const std::function<std::shared_ptr<LevelScene>()>& make,
        bool tutorial = false);
    // The library, font, sounds, welcome set and the set of `stage`, as the
    // welcome screen and the level list would have loaded them.
    void loadMedia(int stage);
    template <class T>
    std::shared_ptr<T> startLevelAs(int stage, int level, bool tutorial = false) {
        return std::dynamic_pointer_cast<T>(startLevel(stage, level, tutorial));
    }

    // Trace events in order, each a JSON object with "t", "frame", "ev", ...
    const std::vector<nlohmann::json>& trace() const { return trace_; }
    std::vector<nlohmann::json> events(const std::string& ev) const;
    void clearTrace() { trace_.clear(); }

    ek::MemoryStoreProvider& store() { return *store_; }
    // Draws the current frame into a 1280 x 720 PNG.
    bool shot(const std::string& pngPath);
    // Draws the current frame (benchmarks that time every frame).
    void draw();
    // Called around every frame that frames() runs (benchmarks).
    std::function<void()> beforeFrame, afterFrame;

  protected:
    void stepFrame() override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<ek::MemoryStoreProvider> store_;
    std::unique_ptr<ek::StoreProvider> fileStore_;
    std::vector<nlohmann::json> trace_;
    std::shared_ptr<ek::DisplayObject> root_;
};

}  // namespace emberkin::test
