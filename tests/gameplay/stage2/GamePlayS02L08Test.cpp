#include "gameplay/stage2/GamePlayS02L08.h"

#include <gtest/gtest.h>

#include "gameplay/stage2/GamePlayS02L08BlackDragon.h"
#include "support/GameHarness.h"
#include "support/LevelSolvers.h"

namespace emberkin {
namespace {

using test::GameHarness;

TEST(GamePlayS02L08, TappingFifteenDragonsEndsWithTheirTimes) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L08>(2, 8);
    ASSERT_NE(level, nullptr);
    const double start = h.runtime().nowMs();
    auto spots = test::tapEveryBlackDragon(h, *level);
    ASSERT_EQ(spots.size(), 15u);
    for (std::size_t i = 1; i < spots.size(); ++i) EXPECT_NE(spots[i], spots[i - 1]);
    auto s = h.events("summary");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0]["score"], level->timerCount());
    EXPECT_EQ(s[0]["useTime"], true);
    EXPECT_EQ(s[0]["complete"], true);
    // The pauses (4.5 s in all) and the going-in never count.
    EXPECT_LT(level->timerCount(), h.runtime().nowMs() - start - 4500);
    EXPECT_GT(level->timerCount(), 0);
}

// The counter runs from the puff to the tap and stands still from the tap to
// the next dragon's puff.
TEST(GamePlayS02L08, TheCounterPausesBetweenDragons) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L08>(2, 8);
    h.tap(60, 60);  // no effect: play starts with the first dragon
    EXPECT_EQ(level->timerCount(), 0);
    h.waitMs(950);
    ASSERT_NE(level->current(), nullptr);
    EXPECT_FALSE(level->current()->clickAble());
    h.tapObject(*level->current());  // still coming out: ignored
    EXPECT_EQ(level->currentPoints(), 0);
    while (!level->current()->clickAble()) h.frames(1);
    const int before = level->timerCount();
    h.frames(5);
    EXPECT_GT(level->timerCount(), before);  // waiting counts
    h.tapObject(*level->current());
    EXPECT_EQ(level->currentPoints(), 1);
    const int atTap = level->timerCount();
    h.waitMs(700);  // going in, puffing out and most of the 800 ms pause
    EXPECT_EQ(level->timerCount(), atTap);
    h.shot(::testing::TempDir() + "GamePlayS02L08.png");
}

}  // namespace
}  // namespace emberkin
