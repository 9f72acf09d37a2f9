// The menus' sounds heard at their moments on a walk through the whole game:
// the click of every scene switch on the frame of the switch (the first one
// at start-up, the map's and the comic's buttons, the level list's icons, the
// summary's buttons, every Back), the logo's sound on the frame the welcome
// screen draws, and the summary's win sound 90 frames after the level ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameClass.h"
#include "framework/LevelScene.h"
#include "support/GameHarness.h"
#include "support/LevelSolvers.h"

namespace emberkin {
namespace {

using test::GameHarness;

std::vector<int> framesOf(const GameHarness& h, const std::string& ev, const std::string& name) {
    std::vector<int> out;
    for (const auto& e : h.events(ev))
        if (name.empty() || e.value("name", "") == name) out.push_back(e["frame"].get<int>());
    return out;
}

bool tapNamed(GameHarness& h, const std::string& name) {
    ek::DisplayObject* o = h.find(name);
    if (!o) return false;
    h.tapObject(*o);
    return true;
}

bool tapThenWait(GameHarness& h, const std::string& name, double ms) {
    if (!tapNamed(h, name)) return false;
    h.waitMs(ms);
    return true;
}

TEST(ScreenSounds, EverySceneSwitchClicksOnItsFrameAndTheLogoSoundsWhenTheWelcomeDraws) {
    GameHarness h;
    h.startGame();
    auto logoFramesSoFar = [&] {
        // The welcome screen draws in its textures' callback, which ends by
        // hiding the loading overlay: the first "loading" false after each
        // switch to it.
        std::vector<int> want;
        bool welcome = false;
        for (const auto& e : h.trace()) {
            if (e["ev"] == "scene") welcome = e.value("name", "") == "screens.WelcomeScreen";
            if (welcome && e["ev"] == "loading" && !e.value("on", true)) {
                want.push_back(e["frame"].get<int>());
                welcome = false;
            }
        }
        return want;
    };
    ASSERT_EQ(framesOf(h, "scene", "").size(), 1u);

    ASSERT_TRUE(tapNamed(h, "Button_Play_0001"));
    h.frames(80);
    ASSERT_TRUE(tapNamed(h, "Icon_Level_01"));  // the first visit: its comic
    h.frames(80);
    h.waitMs(300);
    for (int i = 0; i < 4; ++i) {
        h.tap(640, 360);
        h.waitMs(200);
    }
    h.waitMs(3000);
    ASSERT_TRUE(tapThenWait(h, "Button_Next_0001", 3000));
    ASSERT_TRUE(tapThenWait(h, "Icon_S01L01", 1500));
    ASSERT_TRUE(tapThenWait(h, "Button_Close_0001", 300));

    // Plays the level on show to its end; the frame it ended on.
    auto playTheLevel = [&h] {
        auto* level = dynamic_cast<LevelScene*>(h.currentScene());
        int endedAt = -1;
        if (!level) return endedAt;
        h.afterFrame = [&] {
            if (endedAt < 0 && level->ended()) endedAt = int(h.runtime().frameCount());
        };
        test::solveLevel(h, *level);
        h.frames(100);
        h.afterFrame = nullptr;
        return endedAt;
    };
    const int endedAt = playTheLevel();
    ASSERT_GE(endedAt, 0);
    // 90 frames after the level has ended, the frame it ended on counted when
    // the ending touch came before the frame's tweens ran.
    const std::vector<int> win = framesOf(h, "sound", "summaryWinSound");
    ASSERT_EQ(win.size(), 1u);
    EXPECT_GE(win[0], endedAt + 89);
    EXPECT_LE(win[0], endedAt + 90);
    h.waitMs(3000);

    ASSERT_TRUE(tapThenWait(h, "Button_Restart_0001", 1500));
    tapNamed(h, "Button_Close_0001");
    h.waitMs(300);
    ASSERT_GE(playTheLevel(), 0);
    h.waitMs(3000);
    ASSERT_TRUE(tapThenWait(h, "Button_Level_0001", 1500));
    ASSERT_TRUE(tapThenWait(h, "Button_Back_0001", 1500));
    ASSERT_TRUE(tapThenWait(h, "Button_Back_0001", 1500));

    const std::vector<int> scenes = framesOf(h, "scene", "");
    EXPECT_GE(scenes.size(), 8u);
    EXPECT_EQ(framesOf(h, "sound", "clickSound"), scenes);
    EXPECT_EQ(framesOf(h, "sound", "logoSound"), logoFramesSoFar());
    EXPECT_EQ(logoFramesSoFar().size(), 2u);
}

}  // namespace
}  // namespace emberkin
