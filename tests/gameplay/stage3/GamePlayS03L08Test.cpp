#include "gameplay/stage3/GamePlayS03L08.h"

#include <gtest/gtest.h>

#include "framework/TimerClass.h"
#include "support/GameHarness.h"
#include "support/LevelPictures.h"
#include "support/SummaryCheck.h"

namespace emberkin {
namespace {
using test::StageDriver;

using test::dragonBlackOf;
using test::GameHarness;
using L = GamePlayS03L08;
using Stump = L::Stump;

constexpr int kMeals = 19;

// Frames until the next fish lies on its stump (the meal before has ended).
void waitForFish(GameHarness& h, const L& level) {
    for (int guard = 0; guard < 600 && level.side() == Stump::Nothing; ++guard) h.frames(1);
}

// Eats `meals` fish, the finger coming down `answerFrames` frames after each
// fish (but the first) appears; the first tap also starts the clock.
void eat(GameHarness& h, L& level, int meals, int answerFrames) {
    for (int meal = 1; meal <= meals; ++meal) {
        waitForFish(h, level);
        ASSERT_NE(level.side(), Stump::Nothing) << meal;
        if (meal > 1) h.frames(answerFrames - 1);
        h.tapObject(*level.base(level.side()));
        ASSERT_EQ(level.side(), Stump::Nothing) << meal;
    }
}

TEST(GamePlayS03L08, EatingNineteenFishEachMealFaster) {
    GameHarness h(4);
    auto level = h.startLevelAs<L>(3, 8);
    ASSERT_NE(level, nullptr);
    for (int meal = 1; meal <= kMeals; ++meal) {
        waitForFish(h, *level);
        const Stump fishSide = level->side();
        ASSERT_NE(fishSide, Stump::Nothing) << meal;
        const Stump dragonSide = L::stumpAt(dragonBlackOf(*level).x());
        ASSERT_NE(fishSide, dragonSide) << meal;
        EXPECT_FLOAT_EQ(StageDriver::the<ek::FrameAnimation>(*level, "Fish").fps(), float(meal));
        EXPECT_FLOAT_EQ(dragonBlackOf(*level).fps(), float(meal + 1));
        // The dragon's own stump and the empty one do nothing.
        h.tapObject(*level->base(dragonSide));
        EXPECT_EQ(level->side(), fishSide);
        h.tapObject(*level->base(fishSide));
        EXPECT_EQ(level->side(), Stump::Nothing) << meal;
        EXPECT_EQ(L::stumpAt(dragonBlackOf(*level).x()), fishSide);
    }
    for (int guard = 0; guard < 600 && h.events("summary").empty(); ++guard) h.frames(1);
    EXPECT_EQ(level->currentEat(), kMeals);
    EXPECT_FALSE(StageDriver::the<ek::FrameAnimation>(*level, "Fish").visible());
    // The first tap (on the dragon's stump) starts the clock, the fish is
    // tapped two frames later, and every later fish three frames after it
    // appears: 2 + 856 - 19 + 18 * 3 = 893 frames, 14883 ms.
    EXPECT_SUMMARY(h, {.score = 14883, .useTime = true, .complete = true});
    EXPECT_EQ(StageDriver::childOf<TimerClass>(*level)->countTimer(), 14883);
    EXPECT_FALSE(StageDriver::childOf<TimerClass>(*level)->running());
}

TEST(GamePlayS03L08, EighteenMealsDoNotEndTheRunTheNineteenthDoes) {
    GameHarness h(4);
    auto level = h.startLevelAs<L>(3, 8);
    ASSERT_NE(level, nullptr);
    eat(h, *level, 18, 1);
    waitForFish(h, *level);
    EXPECT_EQ(level->currentEat(), 18);
    EXPECT_NE(level->side(), Stump::Nothing);
    EXPECT_TRUE(StageDriver::the<ek::FrameAnimation>(*level, "Fish").visible());
    EXPECT_TRUE(StageDriver::childOf<TimerClass>(*level)->running());
    h.frames(300);
    EXPECT_TRUE(h.events("summary").empty());
    eat(h, *level, 1, 1);
    for (int guard = 0; guard < 600 && h.events("summary").empty(); ++guard) h.frames(1);
    EXPECT_EQ(level->currentEat(), 19);
    EXPECT_EQ(h.events("summary").size(), 1u);
}

// The meals alone: the four fish frames at k frames per second for meal k,
// counted in whole 60 Hz frames, ceil(240 / k):
//   240 120 80 60 48 40 35 30 27 24 22 20 19 18 16 15 15 14 13 = 856 frames,
// 14267 ms. A meal ends in its last frame and the next fish can be tapped from
// the following one, so a player who answers each of fish 2 to 19 `a` frames
// after it appears takes 856 - 19 + 18 a frames from the first tap to the end:
//   a = 1 (at once):  855 frames = 14250 ms, three flames (at most 21000);
//   a = 18 (300 ms): 1161 frames = 19350 ms, three flames;
//   a = 26 (433 ms): 1305 frames = 21750 ms, two flames (at most 22000);
//   a = 27 (450 ms): 1323 frames = 22050 ms, one flame (at most 23000);
//   a = 31 (517 ms): 1395 frames = 23250 ms, no flame.
TEST(GamePlayS03L08, AnsweringSpeedDecidesTheFlames) {
    struct Case {
        int answerFrames;
        int timeMs;
        int flames;
    } cases[] = {{1, 14250, 3}, {18, 19350, 3}, {26, 21750, 2}, {27, 22050, 1}, {31, 23250, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answerFrames);
        GameHarness h(4);
        auto level = h.startLevelAs<L>(3, 8);
        ASSERT_NE(level, nullptr);
        eat(h, *level, kMeals, c.answerFrames);
        for (int guard = 0; guard < 600 && h.events("summary").empty(); ++guard) h.frames(1);
        EXPECT_SUMMARY(h,
                       {.score = c.timeMs, .useTime = true, .complete = true, .flames = c.flames});
    }
}

}  // namespace
}  // namespace emberkin
