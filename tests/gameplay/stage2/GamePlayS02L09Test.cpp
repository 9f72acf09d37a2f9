#include "gameplay/stage2/GamePlayS02L09.h"

#include <gtest/gtest.h>

#include "gameplay/stage2/RingDragonsCheck.h"
#include "support/GameHarness.h"
#include "support/SummaryCheck.h"

namespace emberkin {
namespace {
using test::StageDriver;

using test::expectFiveDragons;
using test::GameHarness;

TEST(GamePlayS02L09, NineRightTapsWin) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L09>(2, 9);
    ASSERT_NE(level, nullptr);
    ASSERT_NO_FATAL_FAILURE(expectFiveDragons(*level));
    h.tap(100, 100);
    for (int i = 0; i < 9; ++i) {
        h.tapObject(*level->dragon(level->elementFrame()));
        h.frames(11);
    }
    EXPECT_FALSE(StageDriver::the<ek::Image>(*level, "ElementLogo").visible());
    // 115 frames from the first touch to the ninth sign's arrival, at this
    // test's pace of a tap every 13 frames.
    EXPECT_SUMMARY(h, {.score = 1917, .useTime = true, .complete = true});
}

TEST(GamePlayS02L09, AWrongTapFails) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L09>(2, 9);
    ASSERT_NE(level, nullptr);
    ASSERT_NO_FATAL_FAILURE(expectFiveDragons(*level));
    h.tap(100, 100);
    h.tapObject(*level->dragon(level->elementFrame()));
    h.frames(11);
    const int wrong = (level->elementFrame() + 1) % 5;
    h.tapObject(*level->dragon(wrong));
    h.frames(12);
    EXPECT_EQ(level->gameStatus(), GamePlayS02L09::Status::Finish);
    EXPECT_EQ(level->timerMessage(), "FAILED !!");
    const int stoppedAt = level->timerCount();
    h.shot(::testing::TempDir() + "GamePlayS02L09.png");
    h.frames(25);
    EXPECT_SUMMARY(h, {.score = stoppedAt, .useTime = true, .complete = false});
}

// Over many runs, two elements in a row are never the same, and taps while the
// sign flies or before the clock starts are ignored.
TEST(GamePlayS02L09, NeverTheSameElementTwice) {
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        GameHarness h(seed);
        auto level = h.startLevelAs<GamePlayS02L09>(2, 9);
        ASSERT_NE(level, nullptr);
        ASSERT_NO_FATAL_FAILURE(expectFiveDragons(*level));
        h.tapObject(*level->dragon(level->elementFrame()));  // starts the clock only
        EXPECT_EQ(level->currentPoints(), 1);
        int last = level->elementFrame();
        for (int i = 0; i < 8; ++i) {
            h.tapObject(*level->dragon(level->elementFrame()));
            h.tapObject(*level->dragon((level->elementFrame() + 2) % 5));  // in flight
            h.frames(10);
            EXPECT_NE(level->elementFrame(), last);
            last = level->elementFrame();
        }
        EXPECT_EQ(level->currentPoints(), 9);
        EXPECT_EQ(level->gameStatus(), GamePlayS02L09::Status::Playing);
    }
}

}  // namespace
}  // namespace emberkin
