#include "gameplay/stage1/GamePlayS01L03.h"

#include <gtest/gtest.h>

#include "support/GameHarness.h"
#include "support/LevelPictures.h"
#include "support/SummaryCheck.h"

namespace emberkin {
namespace {
using test::StageDriver;

using test::eggOf;
using test::GameHarness;

constexpr int kHopFrames = 32;  // a hop takes 0.5 s

TEST(GamePlayS01L03, FourteenHopsAndATossBringTheEggHome) {
    GameHarness h(1);
    auto level = h.startLevelAs<GamePlayS01L03>(1, 3);
    ASSERT_TRUE(level);
    auto walker = StageDriver::childOf<WalkCycle>(*level);
    for (int hop = 1; hop <= 14; ++hop) {
        h.tapObject(*walker);
        h.frames(kHopFrames);
        EXPECT_EQ(level->currentPoints(), hop);
    }
    EXPECT_FLOAT_EQ(walker->x(), 460);
    EXPECT_FLOAT_EQ(eggOf(*level).x(), 490);
    h.tapObject(*walker);  // the toss
    EXPECT_TRUE(h.events("summary").empty());
    h.frames(40);
    EXPECT_FLOAT_EQ(eggOf(*level).x(), 290);
    EXPECT_FLOAT_EQ(eggOf(*level).y(), 420);
    // Fourteen taps of 2 + 32 frames, the toss's tap lifted on frame 477
    // after the first touch, and the toss's 30 frames: 506 frames of
    // 1000/60 ms.
    EXPECT_SUMMARY(h, {.score = 8433, .useTime = true, .complete = true, .flames = 3});
    // The walker no longer listens.
    h.tapObject(*walker);
    h.frames(kHopFrames);
    EXPECT_FLOAT_EQ(walker->x(), 460);
}

TEST(GamePlayS01L03, TapsDuringAHopAreIgnored) {
    GameHarness h(1);
    auto level = h.startLevelAs<GamePlayS01L03>(1, 3);
    ASSERT_TRUE(level);
    auto walker = StageDriver::childOf<WalkCycle>(*level);
    h.tapObject(*walker);
    h.tapObject(*walker);
    h.frames(kHopFrames);
    EXPECT_EQ(level->currentPoints(), 1);
    EXPECT_FLOAT_EQ(walker->x(), 520);
}

}  // namespace
}  // namespace emberkin
