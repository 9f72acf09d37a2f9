#include "gameplay/stage1/GamePlayS01L06.h"

#include <gtest/gtest.h>

#include "engine/Container.h"

#include "framework/TimerClass.h"
#include "support/GameHarness.h"
#include "support/LevelSolvers.h"

namespace emberkin {
namespace {

using test::GameHarness;
using State = GamePlayS01L06::DragonState;

constexpr double kStepMs = 500;  // a green step
constexpr double kWakingMs = 500;

const TimerClass* timerOf(const ek::Container& level) {
    for (const auto& c : level.children())
        if (auto* t = dynamic_cast<const TimerClass*>(c.get())) return t;
    return nullptr;
}

void waitFor(GameHarness& h, GamePlayS01L06& level, State s) {
    for (int guard = 0; guard < 100000 && level.dragonState() != s; ++guard) h.frames(1);
}

TEST(GamePlayS01L06, StealingTheEggWithoutBeingSeenCompletesTheRun) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS01L06>(1, 6);
    ASSERT_NE(level, nullptr);
    test::stealSafely(h, *level, 16);
    ASSERT_EQ(level->currentPoints(), 16);
    waitFor(h, *level, State::Asleep);
    while (!(level->walker()->clickAble() &&
             h.runtime().nowMs() + kStepMs + 100 < level->wakeAtMs() + kWakingMs))
        h.frames(1);
    h.tapObject(*level->walker());  // the final tap
    EXPECT_TRUE(level->dragonFinish());
    h.frames(40);
    EXPECT_NEAR(level->egg()->x(), 270, 0.5);
    EXPECT_NEAR(level->walker()->x(), 320, 0.5);
    auto s = h.events("summary");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0]["useTime"], true);
    EXPECT_EQ(s[0]["complete"], true);
    ASSERT_NE(timerOf(*level), nullptr);
    EXPECT_EQ(s[0]["score"], timerOf(*level)->countTimer());
    EXPECT_FALSE(timerOf(*level)->running());
}

TEST(GamePlayS01L06, AStepWhileTheDragonWatchesFailsAndTheClockRunsOn) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS01L06>(1, 6);
    test::stealSafely(h, *level, 2);
    waitFor(h, *level, State::Watching);
    h.tapObject(*level->walker());
    h.frames(2);
    EXPECT_EQ(level->dragonState(), State::Angry);
    EXPECT_EQ(level->sleepingDragon()->currentFrame(), 2);
    h.frames(50);  // the leap: 15 frames' wait, up and down in 30
    EXPECT_EQ(level->sleepingDragon()->currentFrame(), 3);
    auto s = h.events("summary");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0]["useTime"], true);
    EXPECT_EQ(s[0]["complete"], false);
    const int atEnd = s[0]["score"].get<int>();
    EXPECT_GT(atEnd, 0);
    h.waitMs(1000);
    EXPECT_GE(timerOf(*level)->countTimer(), atEnd + 900) << "the clock is not stopped";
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
    h.tapObject(*level->walker());
    ASSERT_FALSE(level->walker()->clickAble());
    waitFor(h, *level, State::Angry);
    EXPECT_FALSE(level->walker()->clickAble()) << "caught while the step still ran";
    h.frames(60);
    auto s = h.events("summary");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0]["complete"], false);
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

TEST(GamePlayS01L06, TheFinalTapDuringAWatchStillCompletes) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS01L06>(1, 6);
    test::stealSafely(h, *level, 16);
    waitFor(h, *level, State::Watching);
    h.tapObject(*level->walker());
    h.frames(2);
    EXPECT_EQ(level->dragonState(), State::Angry);  // still provoked
    h.frames(60);
    auto s = h.events("summary");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0]["complete"], true);
    EXPECT_EQ(s[0]["useTime"], true);
}

}  // namespace
}  // namespace emberkin
