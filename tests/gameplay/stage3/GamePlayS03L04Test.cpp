#include "gameplay/stage3/GamePlayS03L04.h"

#include <gtest/gtest.h>

#include "framework/TimerClass.h"
#include "support/GameHarness.h"
#include "support/LevelPictures.h"
#include "support/SummaryCheck.h"

namespace emberkin {
namespace {

using test::dragonGreenOf;
using test::GameHarness;

TEST(GamePlayS03L04, TenHopsEndTheRunWithTheClock) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS03L04>(3, 4);
    ASSERT_NE(level, nullptr);
    for (int f = 0; f < 6000 && !level->ended(); ++f) {
        if (level->ready())
            h.tapObject(dragonGreenOf(*level));
        else
            h.frames(1);
    }
    // Ten clean hops take 10 x 42 frames (crouch 0.05 s, flight 0.6 s, landing
    // 0.05 s), 7000 ms; with seed 1 one log knocks the dragon back and the hop
    // lost and the blink cost 41 frames more: 461 frames, 7683 ms.
    EXPECT_SUMMARY(h, {.score = 7683, .useTime = true, .complete = true, .flames = 3});
    int punches = 0;
    for (const auto& e : h.events("sound")) punches += e["name"] == "punchSound";
    EXPECT_EQ(punches, 1);
    EXPECT_EQ(level->currentPoints(), 10);
    EXPECT_FLOAT_EQ(dragonGreenOf(*level).x(), 1160);
    EXPECT_FLOAT_EQ(dragonGreenOf(*level).y(), 510);
}

TEST(GamePlayS03L04, LandingPointsOfTheHops) {
    EXPECT_EQ(GamePlayS03L04::landingPoint(0), (ek::Point{100, 510}));
    EXPECT_EQ(GamePlayS03L04::landingPoint(1), (ek::Point{230, 670}));
    EXPECT_EQ(GamePlayS03L04::landingPoint(9), (ek::Point{1030, 670}));
    EXPECT_EQ(GamePlayS03L04::landingPoint(10), (ek::Point{1160, 510}));
}

// A hit mid-hop puts the dragon back where the last finished hop ended, keeps
// the count, and lets it hop again only after the 40-frame blink.
TEST(GamePlayS03L04, KnockBackKeepsTheCountAndBlinks) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS03L04>(3, 4);
    h.tapObject(dragonGreenOf(*level));  // first touch: clock, first log, first hop
    h.frames(60);
    ASSERT_EQ(level->currentPoints(), 1);
    h.tapObject(dragonGreenOf(*level));
    h.frames(10);  // in flight
    ASSERT_FALSE(level->ready());
    level->getHit();
    EXPECT_EQ(dragonGreenOf(*level).x(), 230);
    EXPECT_EQ(dragonGreenOf(*level).y(), 670);
    EXPECT_EQ(level->currentPoints(), 1);
    h.frames(20);
    h.tapObject(dragonGreenOf(*level));  // ignored during the blink
    EXPECT_EQ(dragonGreenOf(*level).x(), 230);
    h.frames(20);
    EXPECT_TRUE(level->ready());
    EXPECT_FLOAT_EQ(dragonGreenOf(*level).alpha(), 1);
    EXPECT_FLOAT_EQ(dragonGreenOf(*level).scaleY(), 1);
}

}  // namespace
}  // namespace emberkin
