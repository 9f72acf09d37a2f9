#include "gameplay/stage2/GamePlayS02L10.h"

#include <gtest/gtest.h>

#include "gameplay/stage2/GamePlayS02L10Dragons.h"
#include "gameplay/stage2/RingDragonsCheck.h"
#include "support/GameHarness.h"
#include "support/LevelSolvers.h"
#include "support/SummaryCheck.h"

namespace emberkin {
namespace {

using test::expectFiveDragons;
using test::GameHarness;

TEST(GamePlayS02L10, AllFiveAsleepEndsPlay) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L10>(2, 10);
    ASSERT_NE(level, nullptr);
    ASSERT_NO_FATAL_FAILURE(expectFiveDragons(*level));
    h.tap(100, 100);  // away from the dragons: only starts the clock
    for (int round = 0; round < 40 && !level->ended(); ++round)
        for (int i = 0; i < 5 && !level->ended(); ++i)
            if (!level->dragon(i)->dragonSleep()) test::rubToSleep(h, *level, i);
    ASSERT_TRUE(level->ended());
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(level->sleeping(i)) << i;
        EXPECT_FALSE(level->dragon(i)->updating()) << i;
    }
    // From the first touch to the frame the fifth falls asleep: 594 frames,
    // the five rubbed to sleep one after another.
    EXPECT_SUMMARY(h, {.score = 9900, .useTime = true, .complete = true});
    h.shot(::testing::TempDir() + "GamePlayS02L10.png");
    // They sleep on behind the summary.
    h.waitMs(6000);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(level->dragon(i)->dragonSleep()) << i;
}

TEST(GamePlayS02L10, EyesFollowTheSleepiness) {
    const std::pair<int, int> cases[] = {{0, 0},   {99, 0},  {100, 1}, {299, 1},  {300, 2},
                                         {599, 2}, {600, 3}, {999, 3}, {1000, 4}, {1500, 4}};
    for (auto [points, frame] : cases)
        EXPECT_EQ(GamePlayS02L10Dragons::eyeFrameFor(points), frame) << points;
}

// Only frames in which the finger moved count; a sleeper wakes after 5 s at 990
// and counts as awake from its next frame.
TEST(GamePlayS02L10, RubbingSleepingAndWaking) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L10>(2, 10);
    ASSERT_NE(level, nullptr);
    ASSERT_NO_FATAL_FAILURE(expectFiveDragons(*level));
    auto red = level->dragon(0);
    h.down(red->x(), red->y());
    h.frames(20);  // held still
    EXPECT_EQ(red->pointSleep(), 0);
    EXPECT_FALSE(level->hypnoticVisible());
    h.move(red->x() + 5, red->y());
    EXPECT_EQ(red->pointSleep(), 9);  // +10, then a point lost in the same frame
    test::rubToSleep(h, *level, 0);
    ASSERT_TRUE(red->dragonSleep());
    EXPECT_TRUE(level->sleeping(0));
    EXPECT_EQ(red->eyeFrame(), 4);
    const int asleepAt = red->pointSleep();
    test::rubToSleep(h, *level, 0, 30);  // rubs on a sleeper add nothing
    EXPECT_EQ(red->pointSleep(), asleepAt);
    h.waitMs(5100);
    EXPECT_FALSE(red->dragonSleep());
    EXPECT_FALSE(level->sleeping(0));
    EXPECT_EQ(red->eyeFrame(), 3);
    EXPECT_LT(red->pointSleep(), 990);
    EXPECT_TRUE(h.events("summary").empty());
}

}  // namespace
}  // namespace emberkin
