#include "gameplay/stage1/GamePlayS01L04.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "support/GameHarness.h"
#include "support/SummaryCheck.h"

namespace emberkin {
namespace {
using test::StageDriver;

using test::GameHarness;

// Finger travel that cleans the egg, in points.
constexpr double kCleanTravel = 10000;

TEST(GamePlayS01L04, RubbingTheEggCleanStopsTheClock) {
    GameHarness h(2);
    auto level = h.startLevelAs<GamePlayS01L04>(1, 4);
    ASSERT_TRUE(level);
    h.down(560, 400);
    for (int i = 0; i < 200 && h.events("summary").empty(); ++i) {
        if (i % 2)
            h.move(560, 400);
        else
            h.move(740, 520);
    }
    // The first frame counts (560, 400) from the top left corner, 688.19
    // points; every move then goes 216.33 points (180 by 120): the 44th move,
    // 44 frames after the first touch, passes 10000. 44 frames of 1000/60 ms.
    EXPECT_SUMMARY(h, {.score = 733, .useTime = true, .complete = true, .flames = 3});
    EXPECT_GE(level->totalValue(), kCleanTravel);
    EXPECT_EQ(StageDriver::the<ek::Image>(*level, "EggDirt").alpha(), 0);
    // Nothing is counted, and the scrubbing is silent, from now on.
    const double travel = level->totalValue();
    h.clearTrace();
    for (int i = 0; i < 60; ++i) h.move(i % 2 ? 560.0f : 740.0f, 450);
    EXPECT_EQ(level->totalValue(), travel);
    for (const auto& sound : h.events("sound")) EXPECT_NE(sound["name"], "eggScrabSound");
}

TEST(GamePlayS01L04, ScrubbingSoundsOnTheBeatOnlyWhileRubbing) {
    GameHarness h(2);
    auto level = h.startLevelAs<GamePlayS01L04>(1, 4);
    ASSERT_TRUE(level);
    auto scrubs = [&h] {
        int n = 0;
        for (const auto& sound : h.events("sound")) n += sound["name"] == "eggScrabSound";
        return n;
    };
    h.down(600, 400);
    for (int i = 0; i < 36; ++i) h.move(i % 2 ? 600.0f : 700.0f, 400);  // 0.6 s of rubbing
    const int whileRubbing = scrubs();
    EXPECT_GE(whileRubbing, 2);
    h.up(700, 400);
    h.frames(60);
    EXPECT_EQ(scrubs(), whileRubbing);
}

// The egg is at (580, 350), 140 x 180: the zone runs from (530, 300) to
// (770, 580), edges excluded.
struct ZoneCase {
    const char* name;
    float x, y;
    bool counts;
};
// Tests list a case by its name, not by its bytes.
void PrintTo(const ZoneCase& c, std::ostream* os) {
    *os << c.name;
}

class RubbingZone : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(RubbingZone, FirstCountIsTheDistanceFromTheTopLeftCorner) {
    const auto c = GetParam();
    GameHarness h(1);
    auto level = h.startLevelAs<GamePlayS01L04>(1, 4);
    ASSERT_TRUE(level);
    h.down(c.x, c.y);
    h.frames(2);
    EXPECT_DOUBLE_EQ(level->totalValue(), c.counts ? std::hypot(double(c.x), double(c.y)) : 0.0);
    EXPECT_NEAR(StageDriver::the<ek::Image>(*level, "EggDirt").alpha(),
                1 - level->totalValue() / kCleanTravel, 1e-6);
}

const ZoneCase kZoneCases[] = {
    {"Middle", 650, 440, true},
    {"InsideTopLeft", 531, 301, true},
    {"InsideBottomRight", 769, 579, true},
    {"OnLeftEdge", 530, 440, false},
    {"OnRightEdge", 770, 440, false},
    {"OnTopEdge", 650, 300, false},
    {"OnBottomEdge", 650, 580, false},
    {"LeftOfTheEgg", 500, 440, false},
};

INSTANTIATE_TEST_SUITE_P(Edges, RubbingZone, ::testing::ValuesIn(kZoneCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(GamePlayS01L04, StillFingerAndRetouchAtTheSameSpotCountNothing) {
    GameHarness h(1);
    auto level = h.startLevelAs<GamePlayS01L04>(1, 4);
    ASSERT_TRUE(level);
    h.down(650, 440);
    h.frames(1);
    const double first = level->totalValue();
    EXPECT_GT(first, 0);
    h.frames(3);
    EXPECT_EQ(level->totalValue(), first);
    EXPECT_FALSE(level->smokeSound());
    h.up(650, 440);
    h.down(650, 440);
    h.frames(1);
    EXPECT_EQ(level->totalValue(), first);
    // Touching down elsewhere counts the jump between the two places.
    h.up(650, 440);
    h.down(650, 500);
    EXPECT_DOUBLE_EQ(level->totalValue(), first + 60);
    EXPECT_TRUE(level->smokeSound());
    h.up(650, 500);
    EXPECT_FALSE(level->smokeSound());
}

}  // namespace
}  // namespace emberkin
