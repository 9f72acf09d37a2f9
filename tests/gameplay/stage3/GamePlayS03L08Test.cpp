#include "gameplay/stage3/GamePlayS03L08.h"

#include <gtest/gtest.h>

#include "framework/TimerClass.h"
#include "support/GameHarness.h"
#include "support/SummaryCheck.h"

namespace emberkin {
namespace {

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
        const Stump dragonSide = L::stumpAt(level->dragonBlack()->x());
        ASSERT_NE(fishSide, dragonSide) << meal;
        EXPECT_FLOAT_EQ(level->fish()->fps(), float(meal));
        EXPECT_FLOAT_EQ(level->dragonBlack()->fps(), float(meal + 1));
        // The dragon's own stump and the empty one do nothing.
        h.tapObject(*level->base(dragonSide));
        EXPECT_EQ(level->side(), fishSide);
        h.tapObject(*level->base(fishSide));
        EXPECT_EQ(level->side(), Stump::Nothing) << meal;
        EXPECT_EQ(L::stumpAt(level->dragonBlack()->x()), fishSide);
    }
    for (int guard = 0; guard < 600 && h.events("summary").empty(); ++guard) h.frames(1);
    EXPECT_EQ(level->currentEat(), kMeals);
    EXPECT_FALSE(level->fish()->visible());
    // The first tap (on the dragon's stump) starts the clock, the fish is
    // tapped two frames later, and every later fish three frames after it
    // appears: 2 + 1069 - 19 + 18 * 3 = 1106 frames, 18433 ms.
    EXPECT_SUMMARY(h, {.score = 18433, .useTime = true, .complete = true});
    EXPECT_EQ(level->timeCounter()->countTimer(), 18433);
    EXPECT_FALSE(level->timeCounter()->running());
}

TEST(GamePlayS03L08, EighteenMealsDoNotEndTheRunTheNineteenthDoes) {
    GameHarness h(4);
    auto level = h.startLevelAs<L>(3, 8);
    ASSERT_NE(level, nullptr);
    eat(h, *level, 18, 1);
    waitForFish(h, *level);
    EXPECT_EQ(level->currentEat(), 18);
    EXPECT_NE(level->side(), Stump::Nothing);
    EXPECT_TRUE(level->fish()->visible());
    EXPECT_TRUE(level->timeCounter()->running());
    h.frames(300);
    EXPECT_TRUE(h.events("summary").empty());
    eat(h, *level, 1, 1);
    for (int guard = 0; guard < 600 && h.events("summary").empty(); ++guard) h.frames(1);
    EXPECT_EQ(level->currentEat(), 19);
    EXPECT_EQ(h.events("summary").size(), 1u);
}

// The meals alone: the five fish frames at k frames per second for meal k,
// counted in whole 60 Hz frames, ceil(300 / k):
//   300 150 100 75 60 50 43 38 34 30 28 25 24 22 20 19 18 17 16 = 1069 frames.
// A meal ends in its last frame and the next fish can be tapped from the
// following one, so a player who answers each of fish 2 to 19 `a` frames after
// it appears takes 1069 - 19 + 18 a frames from the first tap to the end:
//   a = 9 (150 ms):  1212 frames = 20200 ms, three flames (at most 21000);
//   a = 24 (400 ms): 1482 frames = 24700 ms, no flame (more than 23000).
TEST(GamePlayS03L08, AnsweringSpeedDecidesTheFlames) {
    struct Case {
        int answerFrames;
        int timeMs;
        int flames;
    } cases[] = {{9, 20200, 3}, {24, 24700, 0}};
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
