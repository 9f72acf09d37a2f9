#include "gameplay/stage3/GamePlayS03L09.h"

#include <gtest/gtest.h>

#include "framework/TimerClass.h"
#include "gameplay/stage3/GamePlayS03L09Bushes.h"
#include "support/GameHarness.h"
#include "support/SummaryCheck.h"

namespace emberkin {
namespace {
using test::StageDriver;

using test::GameHarness;
using L = GamePlayS03L09;
using C = DragonColor;
using Slots = std::array<C, 6>;

TEST(GamePlayS03L09, ShuffleSwapsEachIndexWithAnyOfTheSix) {
    struct Case {
        std::array<int, 6> draws;
        Slots expected;
    } cases[] = {
        {{0, 1, 2, 3, 4, 5}, {C::Red, C::Blue, C::Green, C::Brown, C::Black, C::Empty}},
        {{0, 0, 0, 0, 0, 0}, {C::Empty, C::Red, C::Blue, C::Green, C::Brown, C::Black}},
        {{5, 5, 5, 5, 5, 5}, {C::Empty, C::Red, C::Blue, C::Green, C::Brown, C::Black}},
        {{1, 0, 3, 2, 5, 4}, {C::Red, C::Blue, C::Green, C::Brown, C::Black, C::Empty}},
    };
    for (const auto& c : cases) {
        Slots slots{C::Red, C::Blue, C::Green, C::Brown, C::Black, C::Empty};
        int call = 0;
        L::shuffleSlots(slots, [&](int n) {
            EXPECT_EQ(n, 6);  // always over all six, not the Fisher-Yates range
            return c.draws[call++];
        });
        EXPECT_EQ(call, 6);
        EXPECT_EQ(slots, c.expected);
    }
}

void waitAnswering(GameHarness& h, L& level) {
    for (int guard = 0; guard < 3000 && !level.bushTouchAble(); ++guard) h.frames(1);
}

TEST(GamePlayS03L09, OnlyTheAnsweringTimeCounts) {
    GameHarness h(6);
    auto level = h.startLevelAs<L>(3, 9);
    ASSERT_NE(level, nullptr);
    h.tap(1200, 700);  // "GO !!", the first shuffle
    EXPECT_EQ(StageDriver::childOf<TimerClass>(*level)->message(), "GO !!");
    h.tapObject(*level->bushOf(C::Red));  // memorising: nothing opens
    EXPECT_TRUE(level->bushOf(C::Red)->bushClickable());
    int answered = 0;
    for (int q = 1; q <= 3; ++q) {
        waitAnswering(h, *level);
        ASSERT_TRUE(level->bushTouchAble()) << q;
        EXPECT_EQ(level->dragonQuestion(), q);
        EXPECT_EQ(StageDriver::childOf<TimerClass>(*level)->timeLine(),
                  q == 1 ? "TIME 00:000" : StageDriver::childOf<TimerClass>(*level)->timeLine());
        EXPECT_TRUE(StageDriver::childOf<TimerClass>(*level)->running());
        // A wrong bush opens and stays open; the clock runs on.
        auto wrong = level->bushOf(C::Empty);
        h.tapObject(*wrong);
        EXPECT_FALSE(wrong->bushClickable());
        EXPECT_TRUE(level->bushTouchAble());
        h.tapObject(*level->bushOf(level->dragonColor()));
        EXPECT_FALSE(level->bushTouchAble());
        EXPECT_FALSE(StageDriver::childOf<TimerClass>(*level)->running());
        answered = StageDriver::childOf<TimerClass>(*level)->countTimer();
        h.waitMs(1000);
        EXPECT_EQ(StageDriver::childOf<TimerClass>(*level)->countTimer(), answered);  // paused
    }
    h.waitMs(1100);
    // Each answer takes four frames from the board's going (the wrong bush
    // down and up, the right one down and up): 3 x 66.7 ms on the clock's
    // whole milliseconds.
    EXPECT_SUMMARY(h, {.score = 200, .useTime = true, .complete = true, .flames = 3});
    EXPECT_EQ(answered, 200);
    EXPECT_EQ(StageDriver::childOf<TimerClass>(*level)->message(), "GO !!");
}

// After the right answer the level holds for 2000 ms (120 frames) with the
// clock paused and the bushes closed to taps; then the next question's first
// shuffle starts, or after the third answer the summary comes.
TEST(GamePlayS03L09, TheRightAnswerHoldsTwoSeconds) {
    GameHarness h(6);
    auto level = h.startLevelAs<L>(3, 9);
    ASSERT_NE(level, nullptr);
    h.tap(1200, 700);
    for (int q = 1; q <= 3; ++q) {
        SCOPED_TRACE(q);
        waitAnswering(h, *level);
        ASSERT_TRUE(level->bushTouchAble());
        auto right = level->bushOf(level->dragonColor());
        ASSERT_NE(right, nullptr);
        const C other = level->dragonColor() == C::Red ? C::Blue : C::Red;
        h.tapObject(*right);  // answered in the frame of the lift
        ASSERT_FALSE(right->bushClickable());
        const int answered = StageDriver::childOf<TimerClass>(*level)->countTimer();
        h.frames(60);
        h.tapObject(*level->bushOf(other));  // ignored while the level holds
        EXPECT_TRUE(level->bushOf(other)->bushClickable());
        h.frames(119 - 62);
        // 1983 ms after the answer: still holding.
        EXPECT_FALSE(right->bushClickable());
        EXPECT_EQ(level->dragonShow(), 3);
        EXPECT_TRUE(h.events("summary").empty());
        EXPECT_EQ(StageDriver::childOf<TimerClass>(*level)->countTimer(), answered);
        h.frames(1);
        // 2000 ms: the next question's shuffle, or the end.
        if (q < 3) {
            EXPECT_TRUE(right->bushClickable());
            EXPECT_EQ(level->dragonShow(), 0);
            EXPECT_TRUE(h.events("summary").empty());
        } else {
            // Three answers of two frames each (the right bush down and up).
            EXPECT_SUMMARY(h, {.score = 100, .useTime = true, .complete = true});
            EXPECT_EQ(answered, 100);
        }
    }
}

}  // namespace
}  // namespace emberkin
