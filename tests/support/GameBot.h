#pragma once
// A player driving the whole game through its menus in a GameHarness started
// with startGame(): waits as a person waits for things to appear, taps what
// is on the screen, and plays levels with the level solvers.
//
//   GameHarness h;  h.startGame();
//   GameBot bot(h);
//   bot.tap("Button_Play_0001");
//   bot.chooseStage(1);  bot.readComic();  bot.openLevel(1, 1);
//   auto r = bot.playLevel();   // tutorial closed, solved, summary built
#include <string>

#include "framework/LevelScene.h"
#include "support/GameHarness.h"

namespace emberkin::test {

struct LevelOutcome {
    bool played = false;  // a summary was built
    bool complete = false;
    int score = 0;
    int flames = 0;  // earned by this run
    int best = 0;    // shown as best
    int attempts = 0;
};

class GameBot {
  public:
    explicit GameBot(GameHarness& h) : h_(h) {}

    // Frames until the director shows `scene` and is not loading.
    bool waitForScene(const std::string& scene, int maxFrames = 1200);
    // Frames until a shown object matches `pattern`; nullptr if none came.
    ek::DisplayObject* waitFor(const std::string& pattern, int maxFrames = 600);
    // Waits for the object, then taps it; false if it never showed.
    bool tap(const std::string& pattern, int maxFrames = 600);
    std::string scene() const;
    LevelScene* level() const;

    // On the island map: taps the stage's icon once it has landed and waits
    // for the comic or the level list.
    bool chooseStage(int stage);
    // On a comic: taps through its panels, then Next; waits for the level list.
    bool readComic();
    // On the level list: taps the level's icon and waits for its scene.
    bool openLevel(int stage, int level);
    // In a level just entered: closes the tutorial overlay (when shown), plays
    // with the solver and waits for the summary's content. A failed run is
    // restarted, up to `maxAttempts` runs in all.
    LevelOutcome playLevel(int maxAttempts = 6);

  private:
    bool closeTutorial();
    GameHarness& h_;
};

}  // namespace emberkin::test
