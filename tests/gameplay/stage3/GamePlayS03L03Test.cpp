#include "gameplay/stage3/GamePlayS03L03.h"

#include <gtest/gtest.h>

#include "framework/TimerClass.h"
#include "gameplay/stage3/GamePlayS03L03DragonBlue.h"
#include "gameplay/stage3/GamePlayS03L03DragonRed.h"
#include "support/GameHarness.h"
#include "support/LevelPictures.h"
#include "support/SummaryCheck.h"

namespace emberkin {
namespace {
using test::StageDriver;

using test::bodyOf;
using test::GameHarness;

// Taps the blue dragon as fast as possible from the first frame: it climbs
// through the lanes between the shots and flies off the top.
TEST(GamePlayS03L03, AFastClimbBetweenTheShotsWins) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS03L03>(3, 3);
    ASSERT_NE(level, nullptr);
    for (int k = 0; k < 200 && !level->gameFinished(); ++k) {
        if (!StageDriver::childOf<GamePlayS03L03DragonBlue>(*level)->finishing() &&
            !StageDriver::childOf<GamePlayS03L03DragonBlue>(*level)->burnt())
            h.tapObject(bodyOf(*StageDriver::childOf<GamePlayS03L03DragonBlue>(*level)));
        else
            h.frames(2);
    }
    h.frames(2);
    // A tap every two frames lifts the target height by 90; the dragon, a
    // tenth of the way a frame behind, passes 500 above the ground and flies
    // off the top 52 frames after the first tap: 866.7 ms, 867 on the clock.
    EXPECT_SUMMARY(h, {.score = 867, .useTime = true, .complete = true, .flames = 3});
    EXPECT_FALSE(StageDriver::childOf<GamePlayS03L03DragonBlue>(*level)->burnt());
}

// Hovering in the lowest lane of fire gets the dragon burnt: a failed run.
TEST(GamePlayS03L03, HoveringInALaneOfFireFails) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS03L03>(3, 3);
    auto& blue = *StageDriver::childOf<GamePlayS03L03DragonBlue>(*level);
    for (int f = 0; f < 900 && !level->gameFinished(); ++f) {
        if (blue.targetHeight() > -170)
            h.tapObject(bodyOf(blue));
        else
            h.frames(1);
    }
    // Seed 1: the fire of the lowest lane reaches the hovering dragon 83 frames
    // after the first tap.
    EXPECT_SUMMARY(h, {.score = 1383, .useTime = true, .complete = false});
    EXPECT_TRUE(blue.burnt());
    // Exactly one red dragon hit and stopped; the others keep shooting.
    int stopped = 0;
    for (auto& red : StageDriver::childrenOf<GamePlayS03L03DragonRed>(*level))
        stopped += red->stopped();
    EXPECT_EQ(stopped, 1);
}

// The red dragons shoot from the moment the field is built, before the clock.
TEST(GamePlayS03L03, RedDragonsShootBeforeTheFirstTouch) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS03L03>(3, 3);
    h.frames(31);
    for (auto& red : StageDriver::childrenOf<GamePlayS03L03DragonRed>(*level))
        EXPECT_EQ(red->shots(), 1);
    EXPECT_EQ(StageDriver::childOf<TimerClass>(*level)->countTimer(), 0);
    EXPECT_TRUE(h.events("summary").empty());
}

}  // namespace
}  // namespace emberkin
