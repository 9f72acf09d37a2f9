#include "gameplay/stage3/GamePlayS03L09.h"

#include <gtest/gtest.h>

#include "framework/TimerClass.h"
#include "gameplay/stage3/GamePlayS03L09Bushes.h"
#include "support/GameHarness.h"

namespace emberkin {
namespace {

using test::GameHarness;
using L = GamePlayS03L09;
using Slots = std::array<std::string, 6>;

TEST(GamePlayS03L09, ShuffleSwapsEachIndexWithAnyOfTheSix) {
    struct Case {
        std::array<int, 6> draws;
        Slots expected;
    } cases[] = {
        {{0, 1, 2, 3, 4, 5}, {"Red", "Blue", "Green", "Brown", "Black", "Empty"}},
        {{0, 0, 0, 0, 0, 0}, {"Empty", "Red", "Blue", "Green", "Brown", "Black"}},
        {{5, 5, 5, 5, 5, 5}, {"Empty", "Red", "Blue", "Green", "Brown", "Black"}},
        {{1, 0, 3, 2, 5, 4}, {"Red", "Blue", "Green", "Brown", "Black", "Empty"}},
    };
    for (const auto& c : cases) {
        Slots slots{"Red", "Blue", "Green", "Brown", "Black", "Empty"};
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
    EXPECT_EQ(level->timeCounter()->message(), "GO !!");
    h.tapObject(*level->bushOf("Red"));  // memorising: nothing opens
    EXPECT_TRUE(level->bushOf("Red")->bushClickable());
    int answered = 0;
    for (int q = 1; q <= 3; ++q) {
        waitAnswering(h, *level);
        ASSERT_TRUE(level->bushTouchAble()) << q;
        EXPECT_EQ(level->dragonQuestion(), q);
        EXPECT_EQ(level->timeCounter()->timeLine(),
                  q == 1 ? "TIME 00:000" : level->timeCounter()->timeLine());
        EXPECT_TRUE(level->timeCounter()->running());
        // A wrong bush opens and stays open; the clock runs on.
        auto wrong = level->bushOf("Empty");
        h.tapObject(*wrong);
        EXPECT_FALSE(wrong->bushClickable());
        EXPECT_TRUE(level->bushTouchAble());
        h.tapObject(*level->bushOf(level->dragonColor()));
        EXPECT_FALSE(level->bushTouchAble());
        EXPECT_FALSE(level->timeCounter()->running());
        answered = level->timeCounter()->countTimer();
        h.waitMs(1000);
        EXPECT_EQ(level->timeCounter()->countTimer(), answered);  // paused
    }
    h.waitMs(1100);
    auto s = h.events("summary");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0]["useTime"], true);
    EXPECT_EQ(s[0]["complete"], true);
    EXPECT_EQ(s[0]["score"], level->timeCounter()->countTimer());
    EXPECT_EQ(s[0]["score"], answered);
    EXPECT_EQ(level->timeCounter()->message(), "GO !!");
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
        std::string other = level->dragonColor() == "Red" ? "Blue" : "Red";
        h.tapObject(*right);  // answered in the frame of the lift
        ASSERT_FALSE(right->bushClickable());
        const int answered = level->timeCounter()->countTimer();
        h.frames(60);
        h.tapObject(*level->bushOf(other));  // ignored while the level holds
        EXPECT_TRUE(level->bushOf(other)->bushClickable());
        h.frames(119 - 62);
        // 1983 ms after the answer: still holding.
        EXPECT_FALSE(right->bushClickable());
        EXPECT_EQ(level->dragonShow(), 3);
        EXPECT_TRUE(h.events("summary").empty());
        EXPECT_EQ(level->timeCounter()->countTimer(), answered);
        h.frames(1);
        // 2000 ms: the next question's shuffle, or the end.
        if (q < 3) {
            EXPECT_TRUE(right->bushClickable());
            EXPECT_EQ(level->dragonShow(), 0);
            EXPECT_TRUE(h.events("summary").empty());
        } else {
            auto s = h.events("summary");
            ASSERT_EQ(s.size(), 1u);
            EXPECT_EQ(s[0]["score"], answered);
        }
    }
}

}  // namespace
}  // namespace emberkin
