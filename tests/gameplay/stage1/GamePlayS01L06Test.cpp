#include "gameplay/stage1/GamePlayS01L06.h"

#include <gtest/gtest.h>

#include "engine/Container.h"

#include "framework/TimerClass.h"
#include "support/GameHarness.h"
#include "support/LevelPictures.h"
#include "support/LevelSolvers.h"
#include "support/SummaryCheck.h"

namespace emberkin {
namespace {
using test::StageDriver;

using test::eggOf;
using test::GameHarness;
using State = GamePlayS01L06::DragonState;

constexpr double kWakingMs = 500;

void waitFor(GameHarness& h, GamePlayS01L06& level, State s) {
    for (int guard = 0; guard < 100000 && level.dragonState() != s; ++guard) h.frames(1);
}

// Taps on the walker whose touches begin on these frames after the first one
// (which is the first of them). A tap takes two frames: down, then up, where
// the step starts.
void tapWalkerOn(GameHarness& h, GamePlayS01L06& level, std::initializer_list<int> frames) {
    int now = 0;
    for (int at : frames) {
        h.frames(at - now);
        h.tapObject(StageDriver::childOf<WalkCycle>(level));
        now = at + 2;
    }
}

// From the first touch the dragon sleeps 1900 ms, wakes for 500 and watches
// for 3000 (until frame 324), sleeps 2900 more and watches again from 8800 ms
// (frame 528) to 11800 (frame 708), then sleeps 3900 and wakes at 15700 ms.
// Steps of at most 30 frames, 32 frames apart, stay clear of the watches:
// four before the first, six before the second, the rest after it.
void sixteenSafeSteps(GameHarness& h, GamePlayS01L06& level) {
    tapWalkerOn(h, level,
                {0, 32, 64, 96, 328, 360, 392, 424, 456, 488, 714, 746, 778, 810, 842, 874});
}

TEST(GamePlayS01L06, StealingTheEggWithoutBeingSeenCompletesTheRun) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS01L06>(1, 6);
    ASSERT_NE(level, nullptr);
    sixteenSafeSteps(h, *level);
    ASSERT_EQ(level->currentPoints(), 16);
    EXPECT_EQ(level->dragonState(), State::Asleep);
    h.frames(906 - 876);
    h.tapObject(StageDriver::childOf<WalkCycle>(*level));  // the final tap, lifted on frame 907
    EXPECT_TRUE(level->dragonFinish());
    h.frames(40);
    EXPECT_NEAR(eggOf(*level).x(), 270, 0.5);
    EXPECT_NEAR(StageDriver::childOf<WalkCycle>(*level)->x(), 320, 0.5);
    ASSERT_NE(GameHarness::childOf<TimerClass>(*level), nullptr);
    EXPECT_FALSE(GameHarness::childOf<TimerClass>(*level)->running());
    // The egg's 30 frames after the final tap: 936 frames of 1000/60 ms.
    EXPECT_SUMMARY(h, {.score = 15600, .useTime = true, .complete = true, .flames = 3});
}

TEST(GamePlayS01L06, AStepWhileTheDragonWatchesFailsAndTheClockRunsOn) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS01L06>(1, 6);
    // Two steps, then one in the first watch (from frame 144), lifted on
    // frame 150.
    tapWalkerOn(h, *level, {0, 32, 149});
    h.frames(2);
    EXPECT_EQ(level->dragonState(), State::Angry);
    EXPECT_EQ(StageDriver::the<ek::FrameAnimation>(*level, "DragonSleep").currentFrame(), 2);
    h.frames(50);  // the leap: 15 frames' wait, up and down in 30
    EXPECT_EQ(StageDriver::the<ek::FrameAnimation>(*level, "DragonSleep").currentFrame(), 3);
    // Caught on frame 150; the leap ends 45 frames later, 195 frames of
    // 1000/60 ms (3250 ms) after the first touch. The clock is not stopped:
    // the summary gets the count of its last 17 ms tick, 191 x 17.
    EXPECT_SUMMARY(h, {.score = 3247, .useTime = true, .complete = false});
    h.waitMs(1000);
    EXPECT_GE(GameHarness::childOf<TimerClass>(*level)->countTimer(), 3247 + 900)
        << "the clock is not stopped";
    EXPECT_EQ(h.events("summary").size(), 1u);
}

TEST(GamePlayS01L06, AStepStillRunningWhenTheWatchBeginsIsCaught) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS01L06>(1, 6);
    test::stealSafely(h, *level, 1);
    waitFor(h, *level, State::Waking);
    // Step into the last 200 ms of the waking: the step outlasts it.
    h.waitMs(kWakingMs - 200);
    ASSERT_EQ(level->dragonState(), State::Waking);
    h.tapObject(StageDriver::childOf<WalkCycle>(*level));
    ASSERT_FALSE(StageDriver::childOf<WalkCycle>(*level)->clickAble());
    waitFor(h, *level, State::Angry);
    EXPECT_FALSE(StageDriver::childOf<WalkCycle>(*level)->clickAble())
        << "caught while the step still ran";
    h.frames(60);
    // Caught as the watch begins, on frame 144 after the first touch; the
    // leap ends 44 frames later, 3133 ms after the first touch. The clock
    // runs on: the summary gets the count of its last 17 ms tick, 184 x 17.
    EXPECT_SUMMARY(h, {.score = 3128, .useTime = true, .complete = false});
}

TEST(GamePlayS01L06, StandingStillThroughTheWatchIsSafe) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS01L06>(1, 6);
    test::stealSafely(h, *level, 1);
    waitFor(h, *level, State::Watching);
    h.waitMs(3000 + 50);
    EXPECT_EQ(level->dragonState(), State::Asleep);
    EXPECT_EQ(level->sleepPos(), 1);  // the second spell: 2900 ms
    EXPECT_TRUE(h.events("summary").empty());
}

TEST(GamePlayS01L06, TheDragonWakesForHalfASecondThenWatchesForThreeSeconds) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS01L06>(1, 6);
    test::stealSafely(h, *level, 1);
    waitFor(h, *level, State::Waking);
    const double woke = h.runtime().nowMs();
    h.waitMs(500 - 40);
    EXPECT_EQ(level->dragonState(), State::Waking);
    waitFor(h, *level, State::Watching);
    const double watching = h.runtime().nowMs();
    EXPECT_NEAR(watching - woke, 500, 20);
    h.waitMs(3000 - 200);
    EXPECT_EQ(level->dragonState(), State::Watching) << "still watching near the end of 3 s";
    // A step near the end of the watch is still seen.
    h.tapObject(StageDriver::childOf<WalkCycle>(*level));
    h.frames(2);
    EXPECT_EQ(level->dragonState(), State::Angry);
}

TEST(GamePlayS01L06, TheWatchEndsAfterThreeSeconds) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS01L06>(1, 6);
    test::stealSafely(h, *level, 1);
    waitFor(h, *level, State::Watching);
    const double watching = h.runtime().nowMs();
    waitFor(h, *level, State::Asleep);
    EXPECT_NEAR(h.runtime().nowMs() - watching, 3000, 20);
}

TEST(GamePlayS01L06, TheFinalTapDuringAWatchStillCompletes) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS01L06>(1, 6);
    sixteenSafeSteps(h, *level);
    // The third watch begins at 16200 ms, frame 972; the final tap lifts on
    // frame 976.
    h.frames(975 - 876);
    EXPECT_EQ(level->dragonState(), State::Watching);
    h.tapObject(StageDriver::childOf<WalkCycle>(*level));
    h.frames(2);
    EXPECT_EQ(level->dragonState(), State::Angry);  // still provoked
    h.frames(60);
    // The egg's 30 frames end the run, and the leap after them adds no
    // failed summary: 1005 frames of 1000/60 ms.
    EXPECT_SUMMARY(h, {.score = 16750, .useTime = true, .complete = true, .flames = 3});
}

// The sleeper's tail reaches over the overlay's Restart at (1150, 560): a
// decoration must not take the touches meant for the button.
TEST(GamePlayS01L06, RestartUnderTheSleepersTailRestartsTheLevel) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS01L06>(1, 6);
    ASSERT_NE(level, nullptr);
    std::vector<std::string> asked;
    level->addEventListener("gotoScene", [&asked](ek::Event& e) { asked.push_back(e.text()); });
    const ek::Rect tail =
        StageDriver::the<ek::FrameAnimation>(*level, "DragonSleep").getBounds(nullptr);
    const ek::Rect button{1150, 560, 110, 110};
    ASSERT_GT(tail.x + tail.width, button.x + 10) << "the tail no longer reaches the button";
    ASSERT_GT(tail.y + tail.height, button.y + 10);
    // Before and during play, on the corner of the button under the tail.
    for (int i = 0; i < 2; ++i) {
        asked.clear();
        h.tap(button.x + 5, button.y + 5);
        EXPECT_EQ(asked, std::vector<std::string>{"gameplay.GamePlayS01L06"}) << "tap " << i;
    }
}

TEST(GamePlayS01L06, RestartOnTheFailedSummaryRestartsTheLevel) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS01L06>(1, 6);
    ASSERT_NE(level, nullptr);
    std::vector<std::string> asked;
    level->addEventListener("gotoScene", [&asked](ek::Event& e) { asked.push_back(e.text()); });
    test::stealSafely(h, *level, 2);
    waitFor(h, *level, State::Watching);
    h.tapObject(StageDriver::childOf<WalkCycle>(*level));
    h.frames(50 + 95);  // the leap, then the summary's 90 frames
    ASSERT_EQ(h.events("summary").size(), 1u);
    // The failed layout's Restart, top left corner at (678, 420).
    ek::DisplayObject* restart = nullptr;
    for (int k = 0; auto* b = h.find("Button_Restart_0001", k); ++k)
        if (b->getBounds(nullptr).x == 678 && b->getBounds(nullptr).y == 420) restart = b;
    ASSERT_NE(restart, nullptr);
    const ek::Rect r = restart->getBounds(nullptr);
    // Anywhere on the button, the tail's side included.
    for (float fx : {0.1f, 0.5f, 0.9f}) {
        asked.clear();
        h.tap(r.x + r.width * fx, r.y + r.height * 0.5f);
        EXPECT_EQ(asked, std::vector<std::string>{"gameplay.GamePlayS01L06"})
            << "tap at " << r.x + r.width * fx;
    }
}

}  // namespace
}  // namespace emberkin
