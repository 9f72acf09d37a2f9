#include "gameplay/stage3/GamePlayS03L07.h"

#include <gtest/gtest.h>

#include <set>

#include "framework/TimerClass.h"
#include "gameplay/stage3/GamePlayS03L07DragonBlack.h"
#include "gameplay/stage3/GamePlayS03L07Trees.h"
#include "support/GameHarness.h"
#include "support/LevelPictures.h"
#include "support/SummaryCheck.h"

namespace emberkin {
namespace {
using test::StageDriver;

using test::dragonBlackOf;
using test::GameHarness;
using L = GamePlayS03L07;

void waitReady(GameHarness& h, L& level) {
    for (int guard = 0; guard < 200 && !dragonBlackOf(level).dragonClicked(); ++guard) h.frames(1);
}

TEST(GamePlayS03L07, StumpsGetEveryHeightOnce) {
    GameHarness h(3);
    auto level = h.startLevelAs<L>(3, 7);
    ASSERT_NE(level, nullptr);
    std::set<float> xs;
    for (int r = 0; r < 5; ++r) {
        auto tree = level->treeOfRank(r);
        ASSERT_NE(tree, nullptr) << r;
        EXPECT_EQ(tree->totalLog(), 2 * r);
        EXPECT_FLOAT_EQ(tree->y(), 710);
        xs.insert(tree->x());
    }
    EXPECT_EQ(xs, (std::set<float>{340, 490, 640, 790, 940}));
    EXPECT_FLOAT_EQ(dragonBlackOf(*level).x(), level->treeOfRank(0)->x() - 10);
    EXPECT_FLOAT_EQ(dragonBlackOf(*level).y(), 552);
}

TEST(GamePlayS03L07, ClimbingTheStumpsInOrderEndsOnTheHighest) {
    GameHarness h(3);
    auto level = h.startLevelAs<L>(3, 7);
    h.tapObject(*level->treeOfRank(3));  // out of order: starts the clock only
    h.frames(20);
    EXPECT_EQ(level->posNow(), 1);
    EXPECT_TRUE(StageDriver::childOf<TimerClass>(*level)->running());
    for (int r = 1; r <= 4; ++r) {
        waitReady(h, *level);
        const float from = dragonBlackOf(*level).x();
        h.tapObject(*level->treeOfRank(r));
        h.tapObject(*level->treeOfRank(r));  // ignored while it moves
        h.frames(8);                         // vanish (3 frames) and close in (4): now on the stump
        ASSERT_EQ(level->posNow(), r + 1);
        const float tx = level->treeOfRank(r)->x();
        const bool right = from < tx;
        EXPECT_FLOAT_EQ(dragonBlackOf(*level).x(), right ? tx - 10 : tx + 10) << r;
        EXPECT_FLOAT_EQ(dragonBlackOf(*level).y(), 552 - 48 * r) << r;
        EXPECT_EQ(dragonBlackOf(*level).scaleX(), right ? 1.0f : -1.0f) << r;
    }
    // The clips play at 60 frames a second: the dragon vanishes in 3 frames
    // and the closing smoke (4 frames) starts in the third, so it stands on
    // the next stump 5 frames after the tap. The taps come at 22, 34, 46 and
    // 58 frames after the first touch: 63 frames, 1050 ms.
    EXPECT_SUMMARY(h, {.score = 1050, .useTime = true, .complete = true});
    EXPECT_FALSE(StageDriver::childOf<TimerClass>(*level)->running());
    waitReady(h, *level);  // the smoke plays out under the summary
    EXPECT_TRUE(StageDriver::the<ek::FrameAnimation>(dragonBlackOf(*level), "DragonMC").visible());
}

}  // namespace
}  // namespace emberkin
