#include "gameplay/stage2/GamePlayS02L01.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/TimerClass.h"
#include "support/GameHarness.h"
#include "support/SummaryCheck.h"

namespace emberkin {
namespace {
using test::StageDriver;

using test::GameHarness;

const char* const kDragons[5] = {"Dragon_Black", "Dragon_Brown", "Dragon_Red", "Dragon_Blue",
                                 "Dragon_Green"};

// Taps a dragon at its current place (its origin is its centre).
void tapDragon(GameHarness& h, GamePlayS02L01& level, const char* name) {
    auto d = level.getChildByName(name);
    ASSERT_NE(d, nullptr) << name;
    const auto p = d->localToGlobal({0, 0});
    h.tap(p.x, p.y);
}

TEST(GamePlayS02L01, RaceToTheEndHandsTheClockToTheSummary) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L01>(2, 1);
    ASSERT_NE(level, nullptr);
    const unsigned limits[5] = {3, 3, 5, 5, 5};
    for (unsigned step = 0; step < 5; ++step) {
        for (int i = 0; i < 5; ++i) {
            if (step >= limits[i]) continue;
            tapDragon(h, *level, kDragons[i]);
            // A tap while the step plays is ignored.
            tapDragon(h, *level, kDragons[i]);
            EXPECT_EQ(level->stepsOf(kDragons[i]), step + 1) << kDragons[i];
        }
        h.waitMs(1400);  // the slowest step (brown) takes 1.3 s
    }
    EXPECT_EQ(level->totalWinner(), 5u);
    // Green finished last, so the short end delay: 6933 ms from the first
    // touch to green's fifth accepted tap (four waits of 1400 ms and the taps'
    // own frames), then 500 ms.
    h.waitMs(600);
    EXPECT_SUMMARY(h, {.score = 7433, .useTime = true, .complete = true});
    EXPECT_FALSE(StageDriver::childOf<TimerClass>(*level)->running());
}

// Each racer's place after every accepted step: the red, blue and green
// dragons walk 60 x speed 2 = 120 points a step, the brown and black 200, so
// that all end 600 points on, past the finish line at x 880.
TEST(GamePlayS02L01, EachRacerStepsItsOwnDistance) {
    struct Racer {
        const char* name;
        float x, y;
        int steps;
        float step;
    };
    const Racer racers[] = {{"Dragon_Black", 320, 155, 3, 200},
                            {"Dragon_Brown", 310, 300, 3, 200},
                            {"Dragon_Red", 320, 435, 5, 120},
                            {"Dragon_Blue", 320, 555, 5, 120},
                            {"Dragon_Green", 330, 665, 5, 120}};
    for (const Racer& r : racers) {
        SCOPED_TRACE(r.name);
        GameHarness h;
        auto level = h.startLevelAs<GamePlayS02L01>(2, 1);
        ASSERT_NE(level, nullptr);
        auto d = level->getChildByName(r.name);
        ASSERT_NE(d, nullptr);
        EXPECT_FLOAT_EQ(d->x(), r.x);
        EXPECT_FLOAT_EQ(d->y(), r.y);
        for (int k = 1; k <= r.steps; ++k) {
            tapDragon(h, *level, r.name);
            h.waitMs(1400);
            EXPECT_FLOAT_EQ(d->x(), r.x + r.step * float(k)) << "step " << k;
            EXPECT_FLOAT_EQ(d->y(), r.y) << "step " << k;
        }
        // No step beyond the finish.
        tapDragon(h, *level, r.name);
        h.waitMs(1400);
        EXPECT_FLOAT_EQ(d->x(), r.x + 600);
    }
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
