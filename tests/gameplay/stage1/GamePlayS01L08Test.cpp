#include "gameplay/stage1/GamePlayS01L08.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Container.h"
#include "framework/TimerClass.h"
#include "support/GameHarness.h"
#include "support/SummaryCheck.h"

namespace emberkin {
namespace {

using test::GameHarness;

int soundsNamed(const GameHarness& h, const std::string& name) {
    int n = 0;
    for (const auto& e : h.events("sound")) n += e["name"] == name;
    return n;
}

float eggX(int i) {
    return 150.0f * float(i) + 350;
}

// Five rounds over the eggs, alternating between them: 25 counted taps of
// two frames each (down, up).
void hatchAll(GameHarness& h) {
    for (int round = 0; round < 5; ++round)
        for (int i : {4, 0, 3, 1, 2}) h.tap(eggX(i), 420);
}

TEST(GamePlayS01L08, HatchingAllFiveEggsInAnyOrderEndsTheRun) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS01L08>(1, 8);
    ASSERT_NE(level, nullptr);
    h.tap(640, 620);  // starts the clock, counts nothing
    EXPECT_EQ(level->currentPoints(), 0);
    ASSERT_NE(GameHarness::childOf<TimerClass>(*level), nullptr);
    EXPECT_TRUE(GameHarness::childOf<TimerClass>(*level)->running());
    hatchAll(h);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(level->touched(i), 5) << i;
    EXPECT_EQ(level->currentPoints(), 25);
    EXPECT_FALSE(GameHarness::childOf<TimerClass>(*level)->running());
    // From the first touch to the 25th counted tap: 2 + 48 frames of 1000/60 ms.
    EXPECT_SUMMARY(h, {.score = 833, .useTime = true, .complete = true});
    // Taps 1 to 4 of each egg splat, the fifth hatches it.
    EXPECT_EQ(soundsNamed(h, "eggSplatSound"), 5 * 4);
    EXPECT_EQ(soundsNamed(h, "eggHatchSound"), 5);
}

// The score is the time from the first touch to the last hatching tap, rated
// against 4000, 5000 and 6500 ms.
TEST(GamePlayS01L08, TheTimeFromTheFirstTouchEarnsTheFlames) {
    struct Case {
        const char* what;
        int waitFrames;  // after a first touch beside the eggs; -1: the first touch is on an egg
        int score;
        int flames;
    };
    const Case cases[] = {
        // 48 frames from the first tap to the 25th: 800 ms.
        {"quick, from the first egg tap", -1, 800, 3},
        // 2 + 190 + 48 = 240 frames.
        {"just in time for three", 190, 4000, 3},
        // 270 frames.
        {"slower", 220, 4500, 2},
        // 360 frames.
        {"slower still", 310, 6000, 1},
        // 432 frames.
        {"too slow", 382, 7200, 0},
    };
    for (const auto& c : cases) {
        GameHarness h;
        auto level = h.startLevelAs<GamePlayS01L08>(1, 8);
        ASSERT_NE(level, nullptr);
        h.frames(100);  // the clock waits for the first touch
        if (c.waitFrames >= 0) {
            h.tap(640, 620);
            h.frames(c.waitFrames);
        }
        hatchAll(h);
        EXPECT_SUMMARY(h, {.score = c.score, .useTime = true, .complete = true, .flames = c.flames})
            << c.what;
    }
}

TEST(GamePlayS01L08, AHatchedEggCountsNoMoreTaps) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS01L08>(1, 8);
    for (int k = 0; k < 8; ++k) h.tap(eggX(0), 420);
    EXPECT_EQ(level->touched(0), 5);
    EXPECT_EQ(level->currentPoints(), 5);
    EXPECT_TRUE(h.events("summary").empty());
    EXPECT_EQ(soundsNamed(h, "eggSplatSound"), 4);
    EXPECT_EQ(soundsNamed(h, "eggHatchSound"), 1);
}

}  // namespace
}  // namespace emberkin
