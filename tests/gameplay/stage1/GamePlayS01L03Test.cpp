#include "gameplay/stage1/GamePlayS01L03.h"

#include <gtest/gtest.h>

#include "support/GameHarness.h"

namespace emberkin {
namespace {

using test::GameHarness;

constexpr int kHopFrames = 32;  // a hop takes 0.5 s

TEST(GamePlayS01L03, FourteenHopsAndATossBringTheEggHome) {
    GameHarness h(1);
    auto level = h.startLevelAs<GamePlayS01L03>(1, 3);
    ASSERT_TRUE(level);
    auto walker = level->dragonWalk();
    for (int hop = 1; hop <= 14; ++hop) {
        h.tapObject(*walker);
        h.frames(kHopFrames);
        EXPECT_EQ(level->currentPoints(), hop);
    }
    EXPECT_FLOAT_EQ(walker->x(), 460);
    EXPECT_FLOAT_EQ(level->egg()->x(), 490);
    h.tapObject(*walker);  // the toss
    EXPECT_TRUE(h.events("summary").empty());
    h.frames(40);
    EXPECT_FLOAT_EQ(level->egg()->x(), 290);
    EXPECT_FLOAT_EQ(level->egg()->y(), 420);
    const auto summaries = h.events("summary");
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_EQ(summaries[0]["score"], level->timerCount());
    EXPECT_GT(level->timerCount(), 14 * 500);
    EXPECT_EQ(summaries[0]["useTime"], true);
    EXPECT_EQ(summaries[0]["complete"], true);
    // The walker no longer listens.
    h.tapObject(*walker);
    h.frames(kHopFrames);
    EXPECT_FLOAT_EQ(walker->x(), 460);
}

TEST(GamePlayS01L03, TapsDuringAHopAreIgnored) {
    GameHarness h(1);
    auto level = h.startLevelAs<GamePlayS01L03>(1, 3);
    ASSERT_TRUE(level);
    auto walker = level->dragonWalk();
    h.tapObject(*walker);
    h.tapObject(*walker);
    h.frames(kHopFrames);
    EXPECT_EQ(level->currentPoints(), 1);
    EXPECT_FLOAT_EQ(walker->x(), 520);
}

}  // namespace
}  // namespace emberkin
