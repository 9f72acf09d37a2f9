#include "gameplay/stage1/GamePlayS01L09.h"

#include <gtest/gtest.h>

#include "engine/Container.h"
#include "framework/TimerClass.h"
#include "support/GameHarness.h"
#include "support/SummaryCheck.h"

namespace emberkin {
namespace {

using test::GameHarness;

int hatchedEgg(const GamePlayS01L09& level) {
    for (int i = 0; i < 5; ++i)
        if (level.eggAt(i)->hatched()) return i;
    return -1;
}

void waitForHatch(GameHarness& h, GamePlayS01L09& level) {
    for (int guard = 0; guard < 2000 && !level.cracked(); ++guard) h.frames(1);
}

TEST(GamePlayS01L09, TappingTheHatchedEggScoresTheReactionTime) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS01L09>(1, 9);
    ASSERT_NE(level, nullptr);
    h.tap(640, 620);  // away from the eggs: only removes the first-touch listener
    EXPECT_TRUE(h.events("summary").empty());
    waitForHatch(h, *level);
    ASSERT_TRUE(level->cracked());
    const int egg = hatchedEgg(*level);
    ASSERT_GE(egg, 0);
    h.waitMs(300);
    h.tapObject(*level->eggAt(egg));
    // With seed 1 the egg hatches at 8195 ms, between two frames; the wait
    // starts from the next one, at 8200 ms, runs 18 frames to 8500 and the
    // touch begins one frame later, at 8516 ms: 321 ms.
    EXPECT_SUMMARY(h, {.score = 321, .useTime = true, .complete = true, .flames = 3});
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(level->eggAt(i)->delayRunning()) << i;
}

TEST(GamePlayS01L09, OnlyTheFirstEggToFinishHatches) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        GameHarness h(seed);
        auto level = h.startLevelAs<GamePlayS01L09>(1, 9);
        h.waitMs(15000 + 100);  // every schedule has run out
        int hatched = 0;
        for (int i = 0; i < 5; ++i) {
            auto* egg = level->eggAt(i);
            hatched += egg->hatched();
            EXPECT_EQ(egg->eggCondition(), 3) << seed;
            if (!egg->hatched()) {
                EXPECT_EQ(egg->crackFrame(), 2) << "stays widely cracked";
            }
        }
        EXPECT_EQ(hatched, 1) << seed;
        EXPECT_TRUE(GameHarness::childOf<TimerClass>(*level)->running());
    }
}

TEST(GamePlayS01L09, EveryDelayLiesInItsRange) {
    GameHarness h(7);
    auto level = h.startLevelAs<GamePlayS01L09>(1, 9);
    for (int i = 0; i < 5; ++i) {
        EXPECT_GE(level->eggAt(i)->lastDelay(), 3000);
        EXPECT_LT(level->eggAt(i)->lastDelay(), 5000);
    }
}

struct WrongTap {
    const char* what;
    bool afterHatch;
    int score;
};

TEST(GamePlayS01L09, TappingAnyOtherEggCrushesItAndFails) {
    for (const WrongTap c : {
             // The clock never started.
             WrongTap{"before any hatch", false, 0},
             // Seed 1: the hatch at 8195 ms starts the clock, the wrong egg's
             // touch begins on the next frame, at 8216 ms. The clock is not
             // stopped: the summary gets its last 17 ms tick.
             WrongTap{"after the hatch", true, 17},
         }) {
        GameHarness h;
        auto level = h.startLevelAs<GamePlayS01L09>(1, 9);
        int wrong = 0;
        if (c.afterHatch) {
            waitForHatch(h, *level);
            wrong = (hatchedEgg(*level) + 1) % 5;
        } else {
            h.waitMs(1000);
        }
        h.tapObject(*level->eggAt(wrong));
        EXPECT_TRUE(level->eggAt(wrong)->crushed()) << c.what;
        EXPECT_SUMMARY(h, {.score = c.score, .useTime = true, .complete = false}) << c.what;
        EXPECT_EQ(GameHarness::childOf<TimerClass>(*level)->message(), "FAILED !!") << c.what;
        // No egg cracks further behind the summary.
        const int hatchedBefore = hatchedEgg(*level);
        h.waitMs(16000);
        EXPECT_EQ(hatchedEgg(*level), hatchedBefore) << c.what;
        for (int i = 0; i < 5; ++i) EXPECT_FALSE(level->eggAt(i)->delayRunning()) << c.what;
    }
}

}  // namespace
}  // namespace emberkin
