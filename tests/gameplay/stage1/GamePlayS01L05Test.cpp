/*
 * Drives a level in which an egg tap makes a pick, held in the touch colour and shown by the
 * highlight, and a tap on the dragon of that colour delivers the egg, clears the pick and scores a
 * point. The first test delivers five eggs in turn to reach the timed summary; the second takes
 * one level through the taps that must be refused. The order of taps matters, since a dragon tap
 * is judged against the latest pick.
 */
#include "gameplay/stage1/GamePlayS01L05.h"

#include <gtest/gtest.h>

#include <string>

#include "support/GameHarness.h"
#include "support/SummaryCheck.h"

namespace emberkin {
namespace {
using test::StageDriver;

using test::GameHarness;
using Color = GamePlayS01L05::EggColor;

// Each entry completes both an "Egg_" and a "Dragon" name, so one entry yields a matching pair.
const char* const kColors[5] = {"Black", "Blue", "Brown", "Green", "Red"};

// The reference points at the level's own object, so later reads see where it has moved. The name
// must exist in the level.
const ek::DisplayObject& child(const GamePlayS01L05& level, const std::string& name) {
    auto obj = level.getChildByName(name);
    EXPECT_TRUE(obj) << name;
    return *obj;
}

TEST(GamePlayS01L05, EveryEggToTheDragonOfItsColour) {
    GameHarness h(4);
    auto level = h.startLevelAs<GamePlayS01L05>(1, 5);
    ASSERT_TRUE(level);
    for (const char* color : kColors) {
        h.tapObject(child(*level, std::string("Egg_") + color));
        h.tapObject(child(*level, std::string("Dragon") + color));
        // Outlasts the 15-frame glide before the next pick.
        h.frames(17);
    }
    EXPECT_EQ(level->currentPoints(), 5);
    // Four rounds of 2 + 2 + 17 frames; the fifth dragon tap lifts on frame
    // 87 after the first touch and its egg glides 15 frames: 101 frames of
    // 1000/60 ms.
    EXPECT_SUMMARY(h, {.score = 1683, .useTime = true, .complete = true, .flames = 3});
    // Brown and black eggs sit lower beside their dragons than the others.
    const auto& black = child(*level, "Egg_Black");
    EXPECT_FLOAT_EQ(black.x(), 980);
    EXPECT_FLOAT_EQ(black.y(), 550);
    const auto& red = child(*level, "Egg_Red");
    EXPECT_FLOAT_EQ(red.x(), 760);
    EXPECT_FLOAT_EQ(red.y(), 600);
}

TEST(GamePlayS01L05, WrongDragonsAndDeliveredEggsChangeNothing) {
    GameHarness h(4);
    auto level = h.startLevelAs<GamePlayS01L05>(1, 5);
    ASSERT_TRUE(level);
    const auto& redEgg = child(*level, "Egg_Red");
    const ek::Point start{redEgg.x(), redEgg.y()};
    h.tapObject(child(*level, "DragonRed"));  // nothing picked
    EXPECT_EQ(level->touchColor(), Color::None);
    h.tapObject(redEgg);
    EXPECT_EQ(level->touchColor(), Color::Red);
    EXPECT_TRUE(StageDriver::the<ek::Image>(*level, "EggHighlight").visible());
    h.tapObject(child(*level, "DragonBlue"));
    // Long enough for a whole glide, so an egg sent to the wrong dragon would show a changed x.
    h.frames(16);
    EXPECT_EQ(level->touchColor(), Color::Red);
    EXPECT_EQ(redEgg.x(), start.x);
    // A second pick replaces the first.
    const auto& blueEgg = child(*level, "Egg_Blue");
    h.tapObject(blueEgg);
    EXPECT_EQ(level->touchColor(), Color::Blue);
    EXPECT_EQ(StageDriver::the<ek::Image>(*level, "EggHighlight").y(), blueEgg.y());
    // Red's own dragon is now the wrong one, which proves the first pick was dropped, not queued.
    h.tapObject(child(*level, "DragonRed"));
    EXPECT_EQ(level->touchColor(), Color::Blue);
    h.tapObject(child(*level, "DragonBlue"));
    EXPECT_EQ(level->touchColor(), Color::None);
    EXPECT_FALSE(StageDriver::the<ek::Image>(*level, "EggHighlight").visible());
    h.frames(16);
    EXPECT_EQ(level->currentPoints(), 1);
    // The delivered egg cannot be picked again.
    h.tapObject(blueEgg);
    EXPECT_EQ(level->touchColor(), Color::None);
    EXPECT_FALSE(StageDriver::the<ek::Image>(*level, "EggHighlight").visible());
}

}  // namespace
}  // namespace emberkin
