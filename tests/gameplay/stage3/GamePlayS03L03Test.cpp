#include "gameplay/stage3/GamePlayS03L03.h"

#include <gtest/gtest.h>

#include "framework/TimerClass.h"
#include "gameplay/stage3/GamePlayS03L03DragonBlue.h"
#include "gameplay/stage3/GamePlayS03L03DragonRed.h"
#include "support/GameHarness.h"

namespace emberkin {
namespace {

using test::GameHarness;

// Waits `delay` frames, then taps the blue dragon as fast as possible.
nlohmann::json climb(int delay, int seed = 1) {
    GameHarness h(seed);
    auto level = h.startLevelAs<GamePlayS03L03>(3, 3);
    h.frames(delay);
    for (int k = 0; k < 200 && !level->gameFinished(); ++k) {
        if (!level->_dragonBlue->finishing() && !level->_dragonBlue->burnt())
            h.tapObject(*level->_dragonBlue->body());
        else
            h.frames(2);
    }
    h.frames(2);
    auto s = h.events("summary");
    if (s.size() != 1u) return {};
    EXPECT_EQ(s[0]["useTime"], true);
    EXPECT_EQ(s[0]["score"], level->timeCounter()->countTimer());
    EXPECT_EQ(s[0]["complete"], !level->_dragonBlue->burnt());
    return s[0];
}

TEST(GamePlayS03L03, AFastClimbBetweenTheShotsWins) {
    bool won = false;
    for (int delay = 0; delay <= 300 && !won; delay += 25) {
        auto s = climb(delay);
        ASSERT_FALSE(s.is_null()) << "no summary after waiting " << delay;
        won = s["complete"] == true;
    }
    EXPECT_TRUE(won);
}

// Hovering in the lowest lane of fire gets the dragon burnt: a failed run.
TEST(GamePlayS03L03, HoveringInALaneOfFireFails) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS03L03>(3, 3);
    auto& blue = *level->_dragonBlue;
    for (int f = 0; f < 900 && !level->gameFinished(); ++f) {
        if (blue.targetHeight() > -170)
            h.tapObject(*blue.body());
        else
            h.frames(1);
    }
    auto s = h.events("summary");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0]["complete"], false);
    EXPECT_EQ(s[0]["score"], level->timeCounter()->countTimer());
    EXPECT_TRUE(blue.burnt());
    // Exactly one red dragon hit and stopped; the others keep shooting.
    int stopped = 0;
    for (auto& red : level->redDragons()) stopped += red->stopped();
    EXPECT_EQ(stopped, 1);
}

// The red dragons shoot from the moment the field is built, before the clock.
TEST(GamePlayS03L03, RedDragonsShootBeforeTheFirstTouch) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS03L03>(3, 3);
    h.frames(31);
    for (auto& red : level->redDragons()) EXPECT_EQ(red->shots(), 1);
    EXPECT_EQ(level->timeCounter()->countTimer(), 0);
    EXPECT_TRUE(h.events("summary").empty());
}

}  // namespace
}  // namespace emberkin
