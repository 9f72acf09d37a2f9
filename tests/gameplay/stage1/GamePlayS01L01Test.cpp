#include "gameplay/stage1/GamePlayS01L01.h"

#include <gtest/gtest.h>

#include "support/GameHarness.h"
#include "support/SummaryCheck.h"

namespace emberkin {
namespace {

using test::GameHarness;

// The centre of the egg in column c, row r: its top left corner at
// (100 c + 255, 120 r + 180), 1.2 times an egg of about 70 x 88.
ek::Point eggCentre(int c, int r) {
    return {100.0f * float(c) + 255 + 42, 120.0f * float(r) + 180 + 52};
}

int sounds(const GameHarness& h, const char* name) {
    int n = 0;
    for (const auto& e : h.events("sound")) n += e["name"] == name;
    return n;
}

TEST(GamePlayS01L01, TheLastOfTheThirtyTwoEggsStopsTheClock) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS01L01>(1, 1);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->totalPoints(), 32);
    EXPECT_EQ(h.count("Egg_*"), 32);
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 4; ++r) {
            const ek::Point p = eggCentre(c, r);
            h.tap(p.x, p.y);
        }
    EXPECT_EQ(level->currentPoints(), 32);
    EXPECT_EQ(h.count("Egg_*"), 0);
    EXPECT_EQ(sounds(h, "popSound"), 32);
    // The first tap both starts the clock and counts its egg; the 32nd
    // touch begins 31 taps of two frames later: 62 frames of 1000/60 ms.
    EXPECT_SUMMARY(h, {.score = 1033, .useTime = true, .complete = true, .flames = 3});
}

TEST(GamePlayS01L01, ATouchBesideTheEggsStartsTheClockAndAnEggCountsOnce) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS01L01>(1, 1);
    ASSERT_NE(level, nullptr);
    h.frames(100);  // the clock waits for the first touch
    h.tap(640, 660);
    EXPECT_EQ(level->currentPoints(), 0);
    h.frames(57);
    const ek::Point first = eggCentre(0, 0);
    h.tap(first.x, first.y);
    h.tap(first.x, first.y);  // the egg is gone: nothing to count
    EXPECT_EQ(level->currentPoints(), 1);
    EXPECT_EQ(sounds(h, "popSound"), 1);
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 4; ++r) {
            if (c == 0 && r == 0) continue;
            const ek::Point p = eggCentre(c, r);
            h.tap(p.x, p.y);
        }
    // 2 + 57 + 4 frames, then the 31st egg's touch 30 taps of two frames
    // later: 123 frames of 1000/60 ms.
    EXPECT_SUMMARY(h, {.score = 2050, .useTime = true, .complete = true, .flames = 3});
}

}  // namespace
}  // namespace emberkin
