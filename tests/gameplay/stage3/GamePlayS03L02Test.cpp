#include "gameplay/stage3/GamePlayS03L02.h"

#include <gtest/gtest.h>

#include "gameplay/stage3/GamePlayS03L02DragonRed.h"
#include "support/GameHarness.h"
#include "support/LevelPictures.h"
#include "support/SummaryCheck.h"

namespace emberkin {
namespace {

using test::bodyOf;
using test::GameHarness;

TEST(GamePlayS03L02, WithoutTapsTheBallMissesAndTheRunFails) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS03L02>(3, 2);
    ASSERT_NE(level, nullptr);
    h.tap(100, 100);  // starts play without lifting the dragon
    h.frames(300 + 30 + 62);
    EXPECT_SUMMARY(h, {.score = 0, .useTime = false, .complete = false});
}

// Keeps the dragon's feet near y 400 (ball at 340) until the meter freezes it.
TEST(GamePlayS03L02, AHoveringDragonHitsTheCentre) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS03L02>(3, 2);
    h.tapObject(bodyOf(*level->dragon()));
    for (int f = 0; f < 400 && !level->frozen(); ++f) {
        if (level->targetHeight() > 400) {
            h.tapObject(bodyOf(*level->dragon()));
        } else {
            h.frames(1);
        }
    }
    ASSERT_TRUE(level->frozen());
    const float ballY = level->dragonY() - 60;
    h.frames(30 + 45);
    EXPECT_SUMMARY(h, {.score = GamePlayS03L02::pointsAt(ballY),
                       .useTime = false,
                       .complete = GamePlayS03L02::hitsTarget(ballY)});
    EXPECT_GE(GamePlayS03L02::pointsAt(ballY), 60);
}

TEST(GamePlayS03L02, HitZonesByBandOfTen) {
    struct Case {
        float y;
        int points;
    };
    const Case cases[] = {{244.9f, 0},  {245, 10},    {254.9f, 10},  {255, 20},
                          {334.9f, 90}, {335, 100},   {344.9f, 100}, {345, 90},
                          {425, 10},    {434.9f, 10}, {435, 0},      {640, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(GamePlayS03L02::pointsAt(c.y), c.points) << c.y;
        EXPECT_EQ(GamePlayS03L02::hitsTarget(c.y), c.points > 0) << c.y;
    }
}

// The target height lifts 100 per tap and sinks 5 a frame, never below 700;
// the dragon follows a tenth of the gap a frame and the shadow shrinks with it.
TEST(GamePlayS03L02, TargetHeightAndShadowFollowTheTaps) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS03L02>(3, 2);
    h.tapObject(bodyOf(*level->dragon()));
    EXPECT_FLOAT_EQ(level->targetHeight(), 600 + 2 * 5);
    EXPECT_LT(level->dragonY(), 700);
    EXPECT_NEAR(level->shadowScale(), 0.9f * level->dragonY() / 700, 1e-4f);
    h.frames(120);
    EXPECT_FLOAT_EQ(level->targetHeight(), 700);
    EXPECT_NEAR(level->dragonY(), 700, 1);
}

}  // namespace
}  // namespace emberkin
