#pragma once
// The whole game in the benchmark process, as the headless driver runs it:
// virtual clock, software renderer, silent audio, progress in memory, the
// build's media. One session at a time (the runtime of a session is current).
//
//   GameSession g;                      // welcome screen loaded
//   g.show("screens.StageScreen");
//   g.startLevel(2, 4);                 // stage set loaded, play started
//   g.frame();                          // one update and one drawing
//   g.tap(640, 400);                    // the inputs of test::StageDriver
#include <memory>
#include <string>

#include "engine/KeyValueStore.h"
#include "engine/Runtime.h"
#include "support/StageDriver.h"

struct SDL_Renderer;

namespace emberkin {
class EmberkinAndroid;
class GameClass;
class LevelScene;
namespace platform {
class HeadlessPlatform;
}
}  // namespace emberkin

namespace emberkin::bench {

class GameSession : public test::StageDriver {
  public:
    GameSession();
    ~GameSession() override;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    GameClass& director() const;
    // Switches to a scene as a button would and runs frames until it has
    // finished loading (at most 10 s of virtual time).
    void show(const std::string& scene);
    // The level list of `stage` (which loads the stage set), then the level
    // with the tutorial off, a first touch to start play, then `framesIn`
    // frames of play. The first touch is at (startX, startY).
    void startLevel(int stage, int level, int framesIn = 60, float startX = 640,
                    float startY = 715);
    // The scene shown, if it is a level.
    LevelScene* level() const;
    ek::Stage& stage() const { return runtime_->stage(); }

    void frame();  // one update and one drawing (frames() updates only)
    void draw();   // one drawing only
    SDL_Renderer* renderer() const;
    // Bytes of the textures the game holds now.
    std::size_t textureBytes() const;

  protected:
    void stepFrame() override;

  private:
    ek::MemoryStoreProvider stores_;
    std::unique_ptr<platform::HeadlessPlatform> platform_;
    std::shared_ptr<EmberkinAndroid> entry_;
};

}  // namespace emberkin::bench
