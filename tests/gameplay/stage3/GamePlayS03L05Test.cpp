#include "gameplay/stage3/GamePlayS03L05.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/TimerClass.h"
#include "support/GameHarness.h"
#include "support/LevelPictures.h"
#include "support/SummaryCheck.h"

namespace emberkin {
namespace {

using test::dragonGreenOf;
using test::GameHarness;

constexpr float kLowGap = 421, kHighGap = 230;

// Moves the finger to (x, y) in steps of at most 4 points, one frame each,
// then lets the dragon catch up.
void glide(GameHarness& h, ek::Point& at, float x, float y, int settle = 40) {
    const float dx = x - at.x, dy = y - at.y;
    const int steps = std::max(1, int(std::max(std::abs(dx), std::abs(dy)) / 4));
    for (int i = 1; i <= steps; ++i) h.move(at.x + dx * i / steps, at.y + dy * i / steps);
    at = {x, y};
    h.frames(settle);
}

TEST(GamePlayS03L05, WeavingThroughTheGapsWins) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS03L05>(3, 5);
    ASSERT_NE(level, nullptr);
    std::vector<float> gapY;
    for (int slot : level->treePos()) gapY.push_back(slot == 5 ? kLowGap : kHighGap);
    ASSERT_EQ(gapY.size(), 5u);
    ek::Point at{100, 330};
    h.down(at.x, at.y);  // starts the clock; not tracked
    glide(h, at, 100, gapY[0]);
    for (int i = 0; i < 5; ++i) {
        const float corridor = 320.0f + 200.0f * i;
        glide(h, at, corridor, gapY[i]);
        if (i < 4) glide(h, at, corridor, gapY[i + 1]);
    }
    glide(h, at, 1200, gapY[4], 60);
    // The glide through the five gaps reaches x 1060 822 frames after the touch.
    EXPECT_SUMMARY(h, {.score = 13700, .useTime = true, .complete = true});
}

TEST(GamePlayS03L05, FlyingStraightIntoATrunkFails) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS03L05>(3, 5);
    ek::Point at{100, 330};
    h.down(at.x, at.y);
    glide(h, at, 700, 330, 60);
    // The first trunk stops it 19 frames after the touch.
    EXPECT_SUMMARY(h, {.score = 317, .useTime = true, .complete = false});
    EXPECT_LT(dragonGreenOf(*level).x(), 300);  // stopped at the first trunk
    EXPECT_EQ(h.count("Hit_Sign"), 1);
}

// The goal pulls the dragon a tenth of the way a frame, clamped to the band
// between y 160 and 510 and never left of x 50; the first touch is not tracked.
TEST(GamePlayS03L05, SteeringEasesAndClamps) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS03L05>(3, 5);
    h.down(40, 20);  // the start: not a goal
    EXPECT_FLOAT_EQ(dragonGreenOf(*level).x(), 100);
    EXPECT_FLOAT_EQ(dragonGreenOf(*level).y(), 330);
    h.move(40, 20);
    EXPECT_NEAR(dragonGreenOf(*level).x(), 100 - 6, 1e-3);
    EXPECT_NEAR(dragonGreenOf(*level).y(), 330 - 31, 1e-3);
    h.frames(80);
    EXPECT_FLOAT_EQ(dragonGreenOf(*level).y(), 160);
    EXPECT_FLOAT_EQ(dragonGreenOf(*level).x(), 50);
    h.up(100, 700);
    h.frames(80);
    EXPECT_FLOAT_EQ(dragonGreenOf(*level).y(), 510);
    EXPECT_NEAR(dragonGreenOf(*level).x(), 100, 1);
    EXPECT_FALSE(level->finished());
}

}  // namespace
}  // namespace emberkin
