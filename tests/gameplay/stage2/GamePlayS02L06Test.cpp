/*
 * Checks a jumping level in which two pointers, stopped one after the other, decide where the
 * dragon lands, and the distance to a mark decides the score. Some tests play whole jumps through
 * the solver and compare the dragon's position and the summary with values worked out here. Others
 * call the level's jump and points functions directly with fixed numbers. The mark's position is
 * read from the running level, so the aims adapt to wherever it lies.
 */
#include "gameplay/stage2/GamePlayS02L06.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/GameHarness.h"
#include "support/LevelPictures.h"
#include "support/LevelSolvers.h"
#include "support/SummaryCheck.h"

namespace emberkin {
namespace {
using test::StageDriver;

using test::GameHarness;
using test::jumpAt;
using test::pushButtonOf;

// Where the two pointers that the solver stops for an aim land the dragon's
// feet: Lx = (floor(px / 5) x 5 - 450) x 4 + 410, Ly = (floor(py / 10) x 10 - 550)
// x 2 + 220, which come in steps of 20 points.
ek::Point landingFor(float aimX, float aimY) {
    // Turns the aim back into a pointer position and rounds it down to a step, so the landing is
    // at the aim or less than 20 points short of it. An aim of 700 in x gives 522.5, then 520, and
    // lands at 690.
    const float px = std::floor(((aimX - 410) / 4 + 450) / 5) * 5;
    const float py = std::floor(((aimY - 220) / 2 + 550) / 10) * 10;
    return {(px - 450) * 4 + 410, (py - 550) * 2 + 220};
}

TEST(GamePlayS02L06, AJumpOntoTheMarkScoresAHundred) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L06>(2, 6);
    ASSERT_NE(level, nullptr);
    jumpAt(h, *level, StageDriver::the<ek::Image>(*level, "XSpot").x(),
           StageDriver::the<ek::Image>(*level, "XSpot").y());
    EXPECT_LE(std::hypot(level->dragon()->x() - StageDriver::the<ek::Image>(*level, "XSpot").x(),
                         level->dragon()->y() - StageDriver::the<ek::Image>(*level, "XSpot").y()),
              20.0f);
    EXPECT_SUMMARY(h, {.score = 100, .useTime = false, .complete = true});
    h.shot(::testing::TempDir() + "GamePlayS02L06.png");
}

TEST(GamePlayS02L06, AJumpFarFromTheMarkFails) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L06>(2, 6);
    ASSERT_NE(level, nullptr);
    // The far corner of the area from the mark.
    const float x = StageDriver::the<ek::Image>(*level, "XSpot").x() < 710 ? 1010 : 410;
    const float y = StageDriver::the<ek::Image>(*level, "XSpot").y() < 370 ? 520 : 220;
    jumpAt(h, *level, x, y);
    EXPECT_SUMMARY(h, {.score = 0, .useTime = false, .complete = false});
}

// A landing right above or below the mark scores by its full distance: 100
// within 20 points, 120 - d up to 120, else 0.
TEST(GamePlayS02L06, ALandingOffTheMarkInDepthOnlyScoresByItsDistance) {
    for (float off : {40.0f, 80.0f, 140.0f}) {
        SCOPED_TRACE(off);
        GameHarness h;
        auto level = h.startLevelAs<GamePlayS02L06>(2, 6);
        ASSERT_NE(level, nullptr);
        const float markX = StageDriver::the<ek::Image>(*level, "XSpot").x(),
                    markY = StageDriver::the<ek::Image>(*level, "XSpot").y();
        // Aims below the mark unless that passes the area's lower edge at 520, then above it. With
        // the mark at 420 and an offset of 140, 560 is too far, so the aim is 280.
        const float aimY = markY + off <= 520 ? markY + off : markY - off;
        ASSERT_GE(aimY, 220);
        const ek::Point land = landingFor(markX, aimY);
        ASSERT_LE(std::abs(land.x - markX), 10);  // on the mark in x
        jumpAt(h, *level, markX, aimY);
        EXPECT_FLOAT_EQ(level->dragon()->x(), land.x);
        EXPECT_FLOAT_EQ(level->dragon()->y(), land.y);
        // The distance is cut to whole points before scoring: 10 across and 40 in depth give 41.2,
        // so 41, which scores 79.
        const int d = int(std::floor(std::hypot(land.x - markX, land.y - markY)));
        const int points = d <= 20 ? 100 : d <= 120 ? 120 - d : 0;
        // Rounding can bring an offset of 40 down to little over 20, so this confirms that the
        // landing really left the full-score range.
        EXPECT_LT(points, 100);
        EXPECT_SUMMARY(h, {.score = points, .useTime = false, .complete = points > 0});
    }
}

TEST(GamePlayS02L06, PressesWhileThePointersFadeInDoNothing) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L06>(2, 6);
    ASSERT_NE(level, nullptr);
    // Taps come in pairs: the first is accepted, the second falls in a fade and must not advance
    // the state. Had it counted, the status checked after the pair would differ.
    h.tapObject(pushButtonOf(*level));  // starts only
    h.tapObject(pushButtonOf(*level));  // the mark is still fading in
    EXPECT_EQ(level->gameStatus(), GamePlayS02L06::Status::Ready);
    h.frames(45);
    EXPECT_EQ(level->gameStatus(), GamePlayS02L06::Status::XPointer);
    h.tapObject(pushButtonOf(*level));
    h.tapObject(pushButtonOf(*level));  // the depth pointer is fading in
    EXPECT_EQ(level->gameStatus(), GamePlayS02L06::Status::Animation);
    h.frames(15);
    EXPECT_EQ(level->gameStatus(), GamePlayS02L06::Status::YPointer);
}

TEST(GamePlayS02L06, PointersGiveFlightLandingAndArc) {
    struct Case {
        float px, py, flight, landX, landY, apexAbove;
    };
    // Landings use the rounded pointers but the flight time the exact one: 524 lands as 520, at
    // 690, yet flies 524 / 600 s. The last two cases lie on either side of 525 in x and just past
    // 625 in y, and the arc doubles between them.
    const Case cases[] = {
        {450, 550, 0.75f, 410, 220, 100},
        {600, 700, 1.0f, 1010, 520, 200},
        {524, 625, 524 / 600.0f, 690, 360, 100},
        {527.5f, 626, 527.5f / 600.0f, 710, 360, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << ", " << c.py);
        auto j = GamePlayS02L06::jumpFor(c.px, c.py);
        EXPECT_FLOAT_EQ(j.flightSeconds, c.flight);
        EXPECT_FLOAT_EQ(j.landX, c.landX);
        EXPECT_FLOAT_EQ(j.landY, c.landY);
        // y grows downwards, so the apex has the smaller value and the difference is the height
        // above the landing.
        EXPECT_FLOAT_EQ(j.landY - j.apexY, c.apexAbove);
    }
}

TEST(GamePlayS02L06, PointsFallWithTheDistance) {
    // The pairs sit on the edges of the rule: 20 is the last full score, 21 the first reduced one,
    // and 119 the last that still earns a point.
    const std::pair<int, int> cases[] = {{0, 100},  {14, 100}, {20, 100}, {21, 99}, {70, 50},
                                         {110, 10}, {119, 1},  {120, 0},  {500, 0}};
    for (auto [d, points] : cases) EXPECT_EQ(GamePlayS02L06::pointsFor(d), points) << d;
}

}  // namespace
}  // namespace emberkin
