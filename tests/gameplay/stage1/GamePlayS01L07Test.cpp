/*
 * Checks a press-and-hold level in which a column rises while the finger is down and its height at
 * release decides the score. The first two tests pin down the scoring and growth formulas without
 * starting a level; the others hold the egg frame by frame through the harness and read the
 * summary. Frame counts tie the two halves together, because the height depends on how long the
 * hold has lasted.
 */
#include "gameplay/stage1/GamePlayS01L07.h"

#include <gtest/gtest.h>

#include "support/GameHarness.h"
#include "support/SummaryCheck.h"

namespace emberkin {
namespace {
using test::StageDriver;

using test::GameHarness;

// The scoring of a release by column height: (50 - |285 - whole part|) x 2
// inside the open window 235..335, a failure outside.
TEST(GamePlayS01L07, ReleaseScoring) {
    struct Case {
        float h;
        int points;
    };
    // 265.5 counts as 265, 20 below the mark, so (50 - 20) x 2 = 60. 235.01 is inside the window
    // but earns 0, which differs from the -1 of a failure at exactly 235.
    const Case cases[] = {{285.0f, 100}, {285.9f, 100}, {265.5f, 60}, {305.2f, 60},
                          {235.01f, 0},  {334.9f, 2},   {235.0f, -1}, {335.0f, -1},
                          {0.0f, -1},    {358.0f, -1},  {286.0f, 98}};
    for (const auto& c : cases) EXPECT_EQ(GamePlayS01L07::releasePoints(c.h), c.points) << c.h;
}

// The height is 358 x (frames / 180)^3, so half the time gives only an eighth of the height.
TEST(GamePlayS01L07, TheColumnRisesOnACubicCurve) {
    EXPECT_FLOAT_EQ(GamePlayS01L07::columnHeight(0), 0);
    EXPECT_FLOAT_EQ(GamePlayS01L07::columnHeight(180), 358);
    EXPECT_NEAR(GamePlayS01L07::columnHeight(90), 358.0f / 8, 1e-3);
    // The window: about 156, 167 and 176 frames of holding.
    EXPECT_LT(GamePlayS01L07::columnHeight(156), 235);
    EXPECT_GT(GamePlayS01L07::columnHeight(157), 235);
    // The cast drops the fraction of 285.9, just as the scoring does, so 167 frames earn the full
    // 100.
    EXPECT_EQ(int(GamePlayS01L07::columnHeight(167)), 285);
    EXPECT_LT(GamePlayS01L07::columnHeight(176), 335);
    EXPECT_GT(GamePlayS01L07::columnHeight(177), 335);
}

// Holds the egg for `frames` frames and lets go; returns the column height
// the release saw.
float holdAndRelease(GameHarness& h, GamePlayS01L07& level, int frames) {
    auto egg = &StageDriver::the<ek::Image>(level, "EggClean");
    const float x = egg->x() + egg->width() / 2, y = egg->y() + egg->height() / 2;
    h.down(x, y);
    // The touch down already accounts for one frame of the hold.
    if (frames > 1) h.frames(frames - 1);
    // Read before the finger lifts, while the column still stands at the height to be scored.
    const float seen = level.columnHeightNow();
    h.up(x, y);
    return seen;
}

TEST(GamePlayS01L07, AReleaseAtTheMarkScoresAndCompletes) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS01L07>(1, 7);
    ASSERT_NE(level, nullptr);
    // After 167 frames the column stands at 358 x (167 / 180)^3 = 285.9.
    const float seen = holdAndRelease(h, *level, 167);
    EXPECT_NEAR(seen, 285.9f, 0.05f);
    EXPECT_TRUE(StageDriver::the<ek::Image>(*level, "EggCrack").visible());
    EXPECT_SUMMARY(h, {.score = 100, .useTime = false, .complete = true, .flames = 3});
    // The egg takes no second hold.
    holdAndRelease(h, *level, 10);
    EXPECT_EQ(h.events("summary").size(), 1u);
}

TEST(GamePlayS01L07, FailedHolds) {
    struct Case {
        const char* what;
        int holdFrames;  // 0: never released
        int wander;      // move events during the hold
    };
    // Two frames leave the column near 0 and 178 take it to about 346, past the window. The
    // wandering finger fails by its 26 moves, though 100 frames would also be too short.
    const Case cases[] = {{"released at once", 2, 0},
                          {"released too late", 178, 0},
                          {"never released", 0, 0},
                          {"the finger wandered", 100, 26}};
    for (const auto& c : cases) {
        GameHarness h;
        auto level = h.startLevelAs<GamePlayS01L07>(1, 7);
        auto egg = &StageDriver::the<ek::Image>(*level, "EggClean");
        const float x = egg->x() + egg->width() / 2, y = egg->y() + egg->height() / 2;
        h.down(x, y);
        for (int i = 0; i < c.wander; ++i) h.move(x + float(i % 2), y);
        if (c.holdFrames == 0) {
            // Runs past frame 180, where the column is full, so the failure has to come without a
            // release.
            h.frames(200);
        } else {
            // The touch and every move use up a frame of the hold too: 100 - 1 - 26 leaves 73 to
            // wait.
            h.frames(c.holdFrames - 1 - c.wander);
            h.up(x, y);
        }
        EXPECT_SUMMARY(h, {.score = 0, .useTime = false, .complete = false}) << c.what;
        EXPECT_TRUE(StageDriver::the<ek::Image>(*level, "EggCrack").visible()) << c.what;
    }
}

TEST(GamePlayS01L07, TwentyFiveMovesAreAllowed) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS01L07>(1, 7);
    auto egg = &StageDriver::the<ek::Image>(*level, "EggClean");
    const float x = egg->x() + egg->width() / 2, y = egg->y() + egg->height() / 2;
    h.down(x, y);
    for (int i = 0; i < 25; ++i) h.move(x + float(i % 2), y);
    EXPECT_TRUE(h.events("summary").empty());
    // The 26th move repeats the position of the 25th, so it is the number of move events that
    // counts, not the distance. The failure comes with the finger still down.
    h.move(x, y);
    EXPECT_EQ(h.events("summary").size(), 1u);
}

}  // namespace
}  // namespace emberkin
