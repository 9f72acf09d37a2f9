#include "gameplay/stage3/GamePlayS03L01.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/ScoresClass.h"
#include "gameplay/stage3/GamePlayS03L01Fruits.h"
#include "support/GameHarness.h"
#include "support/LevelSolvers.h"
#include "support/SummaryCheck.h"

namespace emberkin {
namespace {
using test::StageDriver;

using test::GameHarness;

TEST(GamePlayS03L01, PlaysToTheSummaryWithTenPointsPerCaughtFruit) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS03L01>(3, 1);
    ASSERT_NE(level, nullptr);
    test::catchFruits(h, *level, 1400);
    h.frames(100);
    // Seed 1: eight of the ten fruits reach the bag, two flames (80 to 99).
    EXPECT_SUMMARY(h, {.score = 80, .useTime = false, .complete = true, .flames = 2});
    EXPECT_EQ(level->currentPoints(), 80);
    EXPECT_EQ(StageDriver::childOf<ScoresClass>(*level)->scorePoint(), 80);
}

TEST(GamePlayS03L01, TapsDuringTheCountDownReleaseNothing) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS03L01>(3, 1);
    ASSERT_TRUE(level->countingDown());
    ASSERT_EQ(StageDriver::childrenOf<GamePlayS03L01Fruits>(*level).size(), 5u);
    for (auto& place : StageDriver::childrenOf<GamePlayS03L01Fruits>(*level))
        h.tapObject(StageDriver::named<ek::Image>(*place, "FruitTouch"));
    for (auto& place : StageDriver::childrenOf<GamePlayS03L01Fruits>(*level))
        EXPECT_FALSE(place->falling());
    h.waitMs(3100);
    EXPECT_FALSE(level->countingDown());
    EXPECT_GT(level->meterHeight(), 0);
}

TEST(GamePlayS03L01, UntouchedMeterEndsWithZeroPointsComplete) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS03L01>(3, 1);
    h.waitMs(3000);
    h.frames(900 + 95);
    EXPECT_SUMMARY(h, {.score = 0, .useTime = false, .complete = true, .flames = 0});
    EXPECT_FLOAT_EQ(level->meterHeight(), 357);
}

// The fall: v = v * friction + 0.59, capped at 0.59 / (1 - friction) except
// for the melon, which never stops speeding up.
TEST(GamePlayS03L01, FallSpeedsFollowTheFrictionOfEachKind) {
    struct Case {
        const char* kind;
        float friction;
    };
    const Case cases[] = {
        {"Apple", 0.92f}, {"Orange", 0.94f}, {"Grape", 0.96f}, {"Banana", 0.98f}, {"Melon", 1.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(GamePlayS03L01Fruits::frictionOf(c.kind), c.friction) << c.kind;
        float v = 0;
        for (int f = 0; f < 600; ++f) v = v * c.friction + 0.59f;
        if (c.friction < 1)
            EXPECT_NEAR(v, 0.59f / (1 - c.friction), 0.01f) << c.kind;
        else
            EXPECT_NEAR(v, 0.59f * 600, 0.5f);
    }
    EXPECT_NEAR(0.59f / (1 - 0.92f), 7.375f, 1e-3f);
}

// Tapped once the meter runs, a fruit falls by its own rule; the live fall
// matches the formula frame by frame.
TEST(GamePlayS03L01, ALiveFruitFallsByItsKindsRule) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS03L01>(3, 1);
    h.waitMs(3100);
    ASSERT_FALSE(StageDriver::childrenOf<GamePlayS03L01Fruits>(*level).empty());
    auto* place = StageDriver::childrenOf<GamePlayS03L01Fruits>(*level)[0];
    const float friction = GamePlayS03L01Fruits::frictionOf(place->fruitName());
    h.tapObject(StageDriver::named<ek::Image>(
        *place, "FruitTouch"));  // down: released; up: one frame of fall
    ASSERT_TRUE(place->falling() || place->drawingIn());
    float v = 0;
    // The release frame and the frame after it have both fallen once.
    for (int k = 0; k < 2; ++k) v = v * friction + 0.59f;
    EXPECT_NEAR(place->fallSpeed(), v, 1e-4f);
    EXPECT_EQ(StageDriver::named<ek::Image>(*place, "FruitTouch"), nullptr);
}

}  // namespace
}  // namespace emberkin
