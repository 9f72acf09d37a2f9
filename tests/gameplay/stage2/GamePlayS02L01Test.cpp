#include "gameplay/stage2/GamePlayS02L01.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/TimerClass.h"
#include "support/GameHarness.h"
#include "support/SummaryCheck.h"

namespace emberkin {
namespace {

using test::GameHarness;

const char* const kDragons[5] = {"Dragon_Black", "Dragon_Brown", "Dragon_Red", "Dragon_Blue",
                                 "Dragon_Green"};

// Taps a dragon at its current place (its origin is its centre); returns the
// time of the frame in which the finger came down.
double tapDragon(GameHarness& h, GamePlayS02L01& level, const char* name) {
    auto d = level.getChildByName(name);
    EXPECT_NE(d, nullptr) << name;
    if (!d) return 0;
    const auto p = d->localToGlobal({0, 0});
    h.down(p.x, p.y);
    const double at = h.runtime().nowMs();
    h.up(p.x, p.y);
    return at;
}

TEST(GamePlayS02L01, RaceToTheEndHandsTheClockToTheSummary) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L01>(2, 1);
    ASSERT_NE(level, nullptr);
    const unsigned limits[5] = {3, 3, 5, 5, 5};
    double firstTouch = -1, lastStep = 0;
    for (unsigned step = 0; step < 5; ++step) {
        for (int i = 0; i < 5; ++i) {
            if (step >= limits[i]) continue;
            lastStep = tapDragon(h, *level, kDragons[i]);
            if (firstTouch < 0) firstTouch = lastStep;
            // A tap while the step plays is ignored.
            tapDragon(h, *level, kDragons[i]);
            EXPECT_EQ(level->stepsOf(kDragons[i]), step + 1) << kDragons[i];
        }
        h.waitMs(1400);  // the slowest step (brown) takes 1.3 s
    }
    EXPECT_EQ(level->totalWinner(), 5u);
    // Green finished last: the clock runs from the first touch to 500 ms after
    // the last accepted tap (the millisecond clock counts whole milliseconds).
    h.waitMs(600);
    EXPECT_SUMMARY(
        h, {.score = int(lastStep + 500) - int(firstTouch), .useTime = true, .complete = true});
    EXPECT_FALSE(level->timeCounter()->running());
}

TEST(GamePlayS02L01, TheColourOfTheFifthFinisherChoosesTheEndDelay) {
    struct Case {
        const char* last;
        double delay;
    };
    for (const Case c : {Case{"Dragon_Red", 500}, Case{"Dragon_Black", 900}}) {
        GameHarness h;
        auto level = h.startLevelAs<GamePlayS02L01>(2, 1);
        ASSERT_NE(level, nullptr);
        for (const char* name : kDragons) {
            if (std::string(name) == c.last) continue;
            for (int k = 0; k < 5; ++k) {
                tapDragon(h, *level, name);
                h.waitMs(1400);
            }
        }
        for (int k = 0; k < 5; ++k) {
            tapDragon(h, *level, c.last);
            h.waitMs(100);
            if (level->endDelayRunning()) break;
            h.waitMs(1300);
        }
        EXPECT_TRUE(level->endDelayRunning()) << c.last;
        EXPECT_EQ(level->endDelayMs(), c.delay) << c.last;
    }
}

}  // namespace
}  // namespace emberkin
