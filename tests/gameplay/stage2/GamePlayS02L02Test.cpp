#include "gameplay/stage2/GamePlayS02L02.h"

#include <gtest/gtest.h>

#include "framework/TimerClass.h"
#include "gameplay/stage2/GamePlayS02L02Dragons.h"
#include "platform/headless/ObjectFinder.h"
#include "support/GameHarness.h"
#include "support/LevelPictures.h"
#include "support/SummaryCheck.h"

namespace emberkin {
namespace {
using test::StageDriver;

using test::bodyOf;
using test::GameHarness;

void tapBody(GameHarness& h, const GamePlayS02L02Dragons& d) {
    h.tapObject(bodyOf(d));
}

// Heights above the ground are negative y: a dragon is free once its body is
// more than 350 above the ground, then aims at -660 (above the top edge) and
// stops updating above -650; a tap lifts the target 100, which sinks 5 a frame.
constexpr float kFree = -350, kFlyAway = -660, kGone = -650, kSinkPerFrame = 5;

TEST(GamePlayS02L02, FlyingAllFiveEndsTheRunWithTheClock) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L02>(2, 2);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(StageDriver::childrenOf<GamePlayS02L02Dragons>(*level).size(), 5u);
    for (auto& d : StageDriver::childrenOf<GamePlayS02L02Dragons>(*level)) {
        // A tap every sixth frame, one frame at a time.
        for (int k = 0; k < 240 && !d->finished(); ++k) {
            const ek::Point p = platform::stageCentre(bodyOf(*d));
            if (k % 6 == 0) h.runtime().queueTouch(ek::TouchPhase::Began, p.x, p.y);
            if (k % 6 == 1) h.runtime().queueTouch(ek::TouchPhase::Ended, p.x, p.y);
            h.frames(1);
        }
        EXPECT_TRUE(d->finished()) << colorName(d->color());
    }
    // From the first touch to the frame the fifth dragon is free: 174 frames,
    // under 35 a dragon at a tap every sixth frame.
    EXPECT_SUMMARY(h, {.score = 2900, .useTime = true, .complete = true});
}

// The target height: each tap lifts it by 100, it sinks 5 a frame and never
// below the ground; the body closes a tenth of the gap a frame.
TEST(GamePlayS02L02, TargetRisesPerTapAndSinksBackToTheGround) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L02>(2, 2);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(StageDriver::childrenOf<GamePlayS02L02Dragons>(*level).size(), 5u);
    auto d = StageDriver::childrenOf<GamePlayS02L02Dragons>(*level)[2];
    tapBody(h, *d);
    // down, up: the tap lands in the first frame, which then sinks once.
    EXPECT_FLOAT_EQ(d->targetHeight(), -100 + 2 * kSinkPerFrame);
    EXPECT_LT(d->bodyY(), 0);
    h.frames(60);
    EXPECT_FLOAT_EQ(d->targetHeight(), 0);
    h.frames(120);
    EXPECT_NEAR(d->bodyY(), 0, 0.5);
    EXPECT_LE(d->bodyY(), 0);
    EXPECT_FALSE(d->finished());
}

TEST(GamePlayS02L02, TappingEveryTwentyFramesNeverFrees) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L02>(2, 2);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(StageDriver::childrenOf<GamePlayS02L02Dragons>(*level).size(), 5u);
    auto d = StageDriver::childrenOf<GamePlayS02L02Dragons>(*level)[0];
    for (int k = 0; k < 30; ++k) {
        tapBody(h, *d);
        h.frames(18);
    }
    EXPECT_FALSE(d->finished());
    EXPECT_GT(d->bodyY(), kFree);
}

// Released as the body passes 350 above the ground: no more taps, flies to
// -660 and stops updating once above the top edge.
TEST(GamePlayS02L02, ReleasedPastThreeHundredFiftyAndGoneAboveTheTop) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L02>(2, 2);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(StageDriver::childrenOf<GamePlayS02L02Dragons>(*level).size(), 5u);
    auto d = StageDriver::childrenOf<GamePlayS02L02Dragons>(*level)[4];
    // A tap every fourth frame, watching the body frame by frame.
    float before = d->bodyY();
    for (int k = 0; k < 400 && !d->finished(); ++k) {
        before = d->bodyY();
        const ek::Point body = platform::stageCentre(bodyOf(*d));
        if (k % 4 == 0) {
            h.runtime().queueTouch(ek::TouchPhase::Began, body.x, body.y);
        } else if (k % 4 == 1) {
            h.runtime().queueTouch(ek::TouchPhase::Ended, body.x, body.y);
        }
        h.frames(1);
    }
    ASSERT_TRUE(d->finished());
    // Free in the first frame that ends with the body past 350.
    EXPECT_GE(before, kFree);
    EXPECT_LT(d->bodyY(), kFree);
    EXPECT_FLOAT_EQ(d->targetHeight(), kFlyAway);
    EXPECT_EQ(level->totalWinner(), 1u);
    h.frames(200);
    EXPECT_FALSE(d->updating());
    EXPECT_LT(d->bodyY(), kGone);
    EXPECT_FLOAT_EQ(d->targetHeight(), kFlyAway);
    EXPECT_EQ(level->totalWinner(), 1u);
    EXPECT_TRUE(h.events("summary").empty());
}

}  // namespace
}  // namespace emberkin
