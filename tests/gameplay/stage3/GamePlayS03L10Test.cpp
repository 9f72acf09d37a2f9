/*
 * Plays the bomb level under the test harness and checks the bombs' speeds, points and final
 * summary. A touch lights the fuses first, then play steps the game a frame at a time and taps a
 * bomb once its fuse count reaches the segment asked for. The loop ends when the summary event
 * arrives, and the tests then read the points, the total and the flames.
 */
#include "gameplay/stage3/GamePlayS03L10.h"

#include <gtest/gtest.h>

#include <set>

#include "framework/ScoresClass.h"
#include "gameplay/stage3/GamePlayS03L10Bomb.h"
#include "support/GameHarness.h"
#include "support/SummaryCheck.h"

namespace emberkin {
namespace {
using test::StageDriver;

using test::GameHarness;
using L = GamePlayS03L10;

// Plays the level, tapping bomb i while segment tapAt[i] burns (0: never).
void play(GameHarness& h, L& level, const std::array<int, 5>& tapAt) {
    // A bomb gets at most one tap, even if its fuse count still matches on later passes.
    std::array<bool, 5> tapped{};
    for (int guard = 0; guard < 2000 && h.events("summary").empty(); ++guard) {
        for (int i = 0; i < 5; ++i) {
            auto bomb = level.bombAt(i);
            ASSERT_NE(bomb, nullptr) << i;
            if (!tapped[i] && tapAt[i] > 0 && bomb->fired() && bomb->fuseCount() == tapAt[i]) {
                h.tapObject(StageDriver::the<ek::FrameAnimation>(*bomb, "Bomb"));
                tapped[i] = true;
            }
        }
        h.frames(1);
    }
}

TEST(GamePlayS03L10, EachBombGetsItsOwnSpeed) {
    GameHarness h(8);
    auto level = h.startLevelAs<L>(3, 10);
    ASSERT_NE(level, nullptr);
    std::set<int> speeds;
    for (int i = 0; i < 5; ++i) {
        speeds.insert(level->bombAt(i)->speed());
        EXPECT_FLOAT_EQ(level->bombAt(i)->x(), 340 + 150 * i);
    }
    // Five inserts must leave five values; a repeated speed would shrink the set.
    EXPECT_EQ(speeds, (std::set<int>{5, 6, 7, 8, 9}));
}

TEST(GamePlayS03L10, FusePointsAreTheSegmentBurningMinusTen) {
    GameHarness h(8);
    auto level = h.startLevelAs<L>(3, 10);
    h.tapObject(StageDriver::the<ek::FrameAnimation>(
        *level->bombAt(0), "Bomb"));  // the first touch lights, does not put out
    EXPECT_TRUE(level->bombAt(0)->fired());
    play(h, *level, {5, 10, 11, 30, 0});
    // Segment minus ten, never below zero: 5 and 10 give 0, 11 gives 1, 30 gives 20, and the bomb
    // left to burn gives 0, so the total is 21.
    const int expected[5] = {0, 0, 1, 20, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(level->bombAt(i)->done()) << i;
        EXPECT_EQ(level->bombAt(i)->currentPoints(), expected[i]) << i;
    }
    // Put out early: no explosion. Burnt down: exploded and hidden.
    EXPECT_TRUE(StageDriver::the<ek::FrameAnimation>(*level->bombAt(0), "Bomb").visible());
    EXPECT_FALSE(StageDriver::the<ek::FrameAnimation>(*level->bombAt(4), "Bomb").visible());
    EXPECT_EQ(StageDriver::childOf<ScoresClass>(*level)->scorePoint(), 21);
    EXPECT_SUMMARY(h, {.score = 21, .useTime = false, .complete = true, .flames = 0});
}

// Segment 30 is worth 30 - 10 = 20 points, and five bombs make 100.
TEST(GamePlayS03L10, AllOnTheLastSegmentGivesOneHundred) {
    GameHarness h(9);
    auto level = h.startLevelAs<L>(3, 10);
    h.tap(640, 100);
    play(h, *level, {30, 30, 30, 30, 30});
    EXPECT_SUMMARY(h, {.score = 100, .useTime = false, .complete = true, .flames = 3});
}

TEST(GamePlayS03L10, AllExplodedFailsWithNothing) {
    GameHarness h(9);
    auto level = h.startLevelAs<L>(3, 10);
    h.tap(640, 100);
    play(h, *level, {0, 0, 0, 0, 0});
    EXPECT_SUMMARY(h, {.score = 0, .useTime = false, .complete = false});
}

}  // namespace
}  // namespace emberkin
