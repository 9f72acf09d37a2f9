#include "gameplay/stage2/GamePlayS02L04.h"

#include <gtest/gtest.h>

#include "support/GameHarness.h"
#include "support/LevelPictures.h"
#include "support/SummaryCheck.h"

namespace emberkin {
namespace {
using test::StageDriver;

using test::GameHarness;
using test::pushButtonOf;

TEST(GamePlayS02L04, MeterZones) {
    struct Case {
        float m;
        int points, frame, cooked;
        const char* label;
    };
    const Case cases[] = {
        {385, 0, 0, 0, "UnderCooked"},    {500, 0, 0, 0, "UnderCooked"},
        {500.5f, 5, 1, 0, "UnderCooked"}, {530, 5, 1, 0, "UnderCooked"},
        {531, 10, 2, 0, "UnderCooked"},   {560, 10, 2, 0, "UnderCooked"},
        {590, 20, 3, 0, "UnderCooked"},   {590.5f, 25, 4, 1, "WellCooked"},
        {620, 25, 4, 1, "WellCooked"},    {620.5f, 20, 3, 2, "OverCooked"},
        {650, 20, 3, 2, "OverCooked"},    {680, 10, 2, 2, "OverCooked"},
        {710, 5, 1, 2, "OverCooked"},     {710.5f, 0, 0, 2, "OverCooked"},
        {740, 0, 0, 2, "OverCooked"},
    };
    for (const Case& c : cases) {
        const auto z = GamePlayS02L04::zoneOf(c.m);
        EXPECT_EQ(z.points, c.points) << c.m;
        EXPECT_EQ(z.frame, c.frame) << c.m;
        EXPECT_EQ(GamePlayS02L04::cookedFrameOf(c.m), c.cooked) << c.m;
        EXPECT_STREQ(GamePlayS02L04::cookedLabelOf(c.m), c.label) << c.m;
    }
}

// A press is handled before the frame's tweens, so it stops the marker where
// the previous frame left it: pressing right after it passes 590 scores 25,
// even at the fourth shot's speed (under 12 points a frame).
TEST(GamePlayS02L04, FourTimedShotsCookEverything) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L04>(2, 4);
    ASSERT_NE(level, nullptr);
    h.tap(100, 400);  // starts the first shot
    for (int shot = 1; shot <= 4; ++shot) {
        int guard = 0;
        while (level->gameStatus() != GamePlayS02L04::Status::Playing && ++guard < 400) h.frames(1);
        ASSERT_EQ(level->currentFires(), shot);
        // The press is handled before the frame's tweens: it stops the marker
        // where it stands now, so press as soon as it has passed 590.
        while (StageDriver::lastNamed<ek::Image>(*level, "FireTorch").x() <= 590 &&
               level->gameStatus() == GamePlayS02L04::Status::Playing)
            h.frames(1);
        h.down(900, 640);
        h.up(900, 640);
        EXPECT_EQ(level->gameStatus(), GamePlayS02L04::Status::Animation);
        guard = 0;
        while (level->gameStatus() == GamePlayS02L04::Status::Animation &&
               level->currentFires() == shot && h.events("summary").empty() && ++guard < 400)
            h.frames(1);
    }
    h.frames(120);
    EXPECT_SUMMARY(h, {.score = 100, .useTime = false, .complete = true});
    EXPECT_EQ(level->currentPoints(), 100);
}

TEST(GamePlayS02L04, NoPressOvercooksEverythingAndFails) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L04>(2, 4);
    ASSERT_NE(level, nullptr);
    h.tapObject(pushButtonOf(*level));  // only starts
    EXPECT_EQ(level->currentFires(), 1);
    h.waitMs(20000);
    for (int shot = 1; shot <= 4; ++shot) EXPECT_EQ(level->food(shot)->currentFrame(), 2) << shot;
    EXPECT_SUMMARY(h, {.score = 0, .useTime = false, .complete = false});
}

}  // namespace
}  // namespace emberkin
