#include "gameplay/stage2/GamePlayS02L03.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/ScoresClass.h"
#include "gameplay/stage2/GamePlayS02L03Trees.h"
#include "support/GameHarness.h"
#include "support/LevelPictures.h"
#include "support/SummaryCheck.h"

namespace emberkin {
namespace {
using test::StageDriver;

using test::GameHarness;
using test::pushButtonOf;

void press(GameHarness& h, GamePlayS02L03& level) {
    h.tapObject(pushButtonOf(level));
}

int burning(const GamePlayS02L03& level) {
    int n = 0;
    for (auto& t : StageDriver::childrenOf<GamePlayS02L03Trees>(level)) n += t->burning();
    return n;
}

TEST(GamePlayS02L03, AFullBarBurnsAllSixTrees) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L03>(2, 3);
    ASSERT_NE(level, nullptr);
    press(h, *level);
    EXPECT_EQ(level->gameStatus(), GamePlayS02L03::Status::Playing);
    while (level->gameStatus() == GamePlayS02L03::Status::Playing) {
        press(h, *level);
        h.frames(1);
    }
    EXPECT_GT(level->fill(), 0.9f);
    h.waitMs(2000);
    EXPECT_EQ(burning(*level), 6);
    EXPECT_SUMMARY(h, {.score = 100, .useTime = false, .complete = true});
}

// The charge lasts five seconds from the first press: the dragon has not
// blown in the last frame before them and blows, with its whoosh, at them.
TEST(GamePlayS02L03, TheChargeLastsFiveSeconds) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L03>(2, 3);
    ASSERT_NE(level, nullptr);
    press(h, *level);
    ASSERT_EQ(level->gameStatus(), GamePlayS02L03::Status::Playing);
    const double pressedAt = h.runtime().nowMs();  // the button fires as the touch ends
    double before = pressedAt;
    for (int i = 0; i < 400 && level->gameStatus() == GamePlayS02L03::Status::Playing; ++i) {
        before = h.runtime().nowMs();
        h.frames(1);
    }
    const double blownAt = h.runtime().nowMs();
    EXPECT_EQ(level->gameStatus(), GamePlayS02L03::Status::Finish);
    EXPECT_LT(before - pressedAt, 5000);
    EXPECT_GE(blownAt - pressedAt, 5000);
    std::vector<double> whoosh;
    for (const auto& e : h.events("sound"))
        if (e["name"] == "fireWhoosh12Sound") whoosh.push_back(e["t"].get<double>());
    ASSERT_EQ(whoosh.size(), 1u);
    EXPECT_EQ(whoosh[0], std::floor(pressedAt + 5000));
}

TEST(GamePlayS02L03, NoPressAfterTheFirstFailsTheRun) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L03>(2, 3);
    ASSERT_NE(level, nullptr);
    press(h, *level);
    h.waitMs(5000 + 1000);
    EXPECT_EQ(burning(*level), 0);
    EXPECT_SUMMARY(h, {.score = 0, .useTime = false, .complete = false});
}

TEST(GamePlayS02L03, OnlyThePushButtonStartsTheCharge) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L03>(2, 3);
    ASSERT_NE(level, nullptr);
    h.tap(200, 200);
    h.waitMs(6000);
    EXPECT_EQ(level->gameStatus(), GamePlayS02L03::Status::Ready);
    EXPECT_TRUE(h.events("summary").empty());
}

// Charge and drain: the first press adds nothing; each later one adds 0.04 to
// the target, never past 1; the target drains 0.002 a frame.
TEST(GamePlayS02L03, ChargeAndDrainOfTheTarget) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L03>(2, 3);
    ASSERT_NE(level, nullptr);
    press(h, *level);
    EXPECT_FLOAT_EQ(level->targetFill(), 0);
    press(h, *level);  // triggers as the touch ends, then drains that frame
    EXPECT_NEAR(level->targetFill(), 0.04f - 0.002f, 1e-5);
    h.frames(10);
    EXPECT_NEAR(level->targetFill(), 0.04f - 11 * 0.002f, 1e-5);
    EXPECT_GT(level->fill(), 0);
    for (int k = 0; k < 60; ++k) press(h, *level);
    EXPECT_LE(level->targetFill(), 1.0f);
    EXPECT_NEAR(level->targetFill(), 1.0f - 0.002f, 1e-4);
    h.frames(50);
    EXPECT_NEAR(level->targetFill(), 1.0f - 51 * 0.002f, 1e-4);
}

// Reach: the ball's centre travels 600 x fill; with half the bar it reaches
// the trees up to about the middle of the row, never the last one.
TEST(GamePlayS02L03, ReachGrowsWithTheFill) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L03>(2, 3);
    ASSERT_NE(level, nullptr);
    press(h, *level);
    // About half: a press every 40 frames holds the target near 0.1 after a
    // run-up; aim for a fill between 0.4 and 0.6 at the blow.
    for (int k = 0; k < 14; ++k) press(h, *level);
    while (level->gameStatus() == GamePlayS02L03::Status::Playing) {
        if (level->targetFill() < 0.5f) press(h, *level);
        h.frames(1);
    }
    const float f = level->fill();
    ASSERT_GT(f, 0.35f);
    ASSERT_LT(f, 0.65f);
    h.waitMs(2000);
    const int n = burning(*level);
    ASSERT_EQ(StageDriver::childrenOf<GamePlayS02L03Trees>(*level).size(), 6u);
    EXPECT_GE(n, 2);
    EXPECT_LE(n, 5);
    EXPECT_FALSE(StageDriver::childrenOf<GamePlayS02L03Trees>(*level).back()->burning());
    // The nearest trees burn first: no gap in the row.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(StageDriver::childrenOf<GamePlayS02L03Trees>(*level)[i]->burning(), i < n) << i;
}

TEST(GamePlayS02L03, PointsDependOnlyOnTheTreesAlreadyBurning) {
    const int totals[6] = {10, 30, 50, 70, 90, 100};
    int points = 0;
    for (int k = 0; k < 6; ++k) {
        points += GamePlayS02L03::pointsFor(points);
        EXPECT_EQ(points, totals[k]) << k;
    }
}

}  // namespace
}  // namespace emberkin
