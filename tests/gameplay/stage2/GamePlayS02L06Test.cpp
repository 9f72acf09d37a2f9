#include "gameplay/stage2/GamePlayS02L06.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/GameHarness.h"

namespace emberkin {
namespace {

using test::GameHarness;

// Frames until the pointer's position falls in the wanted 5- or 10-point step,
// then a press; the pointers sweep 2.5 points a frame, so every step shows up.
void pressWhen(GameHarness& h, GamePlayS02L06& level, const std::string& status,
               const std::function<bool()>& ready) {
    for (int i = 0; i < 600 && level.gameStatus() != status; ++i) h.frames(1);
    ASSERT_EQ(level.gameStatus(), status);
    for (int i = 0; i < 600 && !ready(); ++i) h.frames(1);
    ASSERT_TRUE(ready());
    h.tapObject(*level.pushButton());
}

// Plays one jump aimed at (aimX, aimY) in the landing area.
void jumpAt(GameHarness& h, GamePlayS02L06& level, float aimX, float aimY) {
    h.tap(100, 100);
    const float stepX = std::floor(((aimX - 410) / 4 + 450) / 5) * 5;
    const float stepY = std::floor(((aimY - 220) / 2 + 550) / 10) * 10;
    pressWhen(h, level, "xPointer",
              [&] { return std::floor(level.xPointer()->x() / 5) * 5 == stepX; });
    pressWhen(h, level, "yPointer",
              [&] { return std::floor(level.yPointer()->y() / 10) * 10 == stepY; });
    h.waitMs(2000);
}

TEST(GamePlayS02L06, AJumpOntoTheMarkScoresAHundred) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L06>(2, 6);
    ASSERT_NE(level, nullptr);
    jumpAt(h, *level, level->xSpot()->x(), level->xSpot()->y());
    EXPECT_LE(std::hypot(level->dragon()->x() - level->xSpot()->x(),
                         level->dragon()->y() - level->xSpot()->y()),
              20.0f);
    auto s = h.events("summary");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0]["score"], 100);
    EXPECT_EQ(s[0]["useTime"], false);
    EXPECT_EQ(s[0]["complete"], true);
    h.shot(::testing::TempDir() + "GamePlayS02L06.png");
}

TEST(GamePlayS02L06, AJumpFarFromTheMarkFails) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L06>(2, 6);
    ASSERT_NE(level, nullptr);
    // The far corner of the area from the mark.
    const float x = level->xSpot()->x() < 710 ? 1010 : 410;
    const float y = level->xSpot()->y() < 370 ? 520 : 220;
    jumpAt(h, *level, x, y);
    auto s = h.events("summary");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0]["score"], 0);
    EXPECT_EQ(s[0]["useTime"], false);
    EXPECT_EQ(s[0]["complete"], false);
}

TEST(GamePlayS02L06, PressesWhileThePointersFadeInDoNothing) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L06>(2, 6);
    h.tapObject(*level->pushButton());  // starts only
    h.tapObject(*level->pushButton());  // the mark is still fading in
    EXPECT_EQ(level->gameStatus(), "ready");
    h.frames(45);
    EXPECT_EQ(level->gameStatus(), "xPointer");
    h.tapObject(*level->pushButton());
    h.tapObject(*level->pushButton());  // the depth pointer is fading in
    EXPECT_EQ(level->gameStatus(), "animation");
    h.frames(15);
    EXPECT_EQ(level->gameStatus(), "yPointer");
}

TEST(GamePlayS02L06, PointersGiveFlightLandingAndArc) {
    struct Case {
        float px, py, flight, landX, landY, apexAbove;
    };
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
        EXPECT_FLOAT_EQ(j.landY - j.apexY, c.apexAbove);
    }
}

TEST(GamePlayS02L06, PointsFallWithTheDistance) {
    const std::pair<int, int> cases[] = {{0, 100},  {14, 100}, {20, 100}, {21, 99}, {70, 50},
                                         {110, 10}, {119, 1},  {120, 0},  {500, 0}};
    for (auto [d, points] : cases) EXPECT_EQ(GamePlayS02L06::pointsFor(d), points) << d;
}

}  // namespace
}  // namespace emberkin
