/*
 * Checks when interval timers fire, in what order, and how they end, all in virtual time without
 * any waiting. A timer takes no runtime as an argument, so each test creates the runtime first and
 * then moves its clock, either straight to a given time or frame by frame. The handlers read the
 * clock while they run, so the recorded times are those at which the ticks were delivered.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/IntervalTimer.h"
#include "engine/Runtime.h"

namespace ek {
namespace {

// Two decimals turn times such as 16.666... into fixed text, so whole logs can be compared as
// strings.
std::string at(const std::string& what, double ms) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s@%.2f", what.c_str(), ms);
    return buf;
}

// A repeat of 0 means no end: such a timer ticks as long as time advances and does not complete.
struct RepeatCase {
    const char* name;
    double delay;
    int repeat;
    double until;
    int ticks;
    bool completes;
};
// Tests list a case by its name, not by its bytes.
void PrintTo(const RepeatCase& c, std::ostream* os) {
    *os << c.name;
}

// A tick due exactly at the end time still counts: 250 ms without end up to 1000 gives 4 ticks,
// and 100 ms up to 300 gives 3. With 100 ms up to 250 only the ticks at 100 and 200 fall inside.
const RepeatCase kRepeatCases[] = {
    {"oneShot", 500, 1, 2000, 1, true},
    {"threeTimes", 100, 3, 1000, 3, true},
    {"notYetDone", 100, 3, 250, 2, false},
    {"endless", 250, 0, 1000, 4, false},
    {"dueExactlyAtTheEnd", 100, 0, 300, 3, false},
};

class TimerRepeatTest : public testing::TestWithParam<RepeatCase> {};

TEST_P(TimerRepeatTest, TicksThenCompletes) {
    const RepeatCase& c = GetParam();
    Runtime runtime;
    IntervalTimer timer(c.delay, c.repeat);
    std::vector<double> ticks;
    int completes = 0;
    timer.onTimer = [&] { ticks.push_back(runtime.nowMs()); };
    timer.onComplete = [&] {
        ++completes;
        // The timer has already stopped when its completion handler runs, so the handler sees it
        // as idle.
        EXPECT_FALSE(timer.running());
    };
    timer.start();
    runtime.advanceTimersTo(c.until);
    ASSERT_EQ(int(ticks.size()), c.ticks);
    // During a tick the clock shows the tick's own due time, although the whole span is advanced
    // in one call.
    for (int i = 0; i < c.ticks; ++i) EXPECT_DOUBLE_EQ(ticks[i], c.delay * (i + 1));
    EXPECT_EQ(timer.currentCount(), c.ticks);
    EXPECT_EQ(completes, c.completes ? 1 : 0);
    EXPECT_EQ(timer.running(), !c.completes);
    EXPECT_DOUBLE_EQ(runtime.nowMs(), c.until);
}

INSTANTIATE_TEST_SUITE_P(Counts, TimerRepeatTest, testing::ValuesIn(kRepeatCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(TimerTest, StopKeepsTheCountAndResetClearsIt) {
    Runtime runtime;
    IntervalTimer timer(100, 5);
    int ticks = 0;
    timer.onTimer = [&] { ++ticks; };
    timer.start();
    // Ticks at 100 and 200 fall inside 250. The 50 ms already waited towards the third are lost by
    // the stop, so the restart at 1000 is next due at 1100 and not at 1050.
    runtime.advanceTimersTo(250);
    timer.stop();
    runtime.advanceTimersTo(1000);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(timer.currentCount(), 2);
    EXPECT_FALSE(timer.running());

    timer.start();  // counts on from now
    runtime.advanceTimersTo(1099);
    EXPECT_EQ(ticks, 2);
    runtime.advanceTimersTo(1100);
    EXPECT_EQ(ticks, 3);

    timer.reset();
    EXPECT_EQ(timer.currentCount(), 0);
    EXPECT_FALSE(timer.running());
    // Starting again at 1100 with a cleared count gives five ticks, from 1200 to 1600, on top of
    // the three before.
    timer.start();
    runtime.advanceTimersTo(5000);
    EXPECT_EQ(ticks, 8);  // a full five after the reset
    EXPECT_EQ(timer.currentCount(), 5);
}

TEST(TimerTest, FireInDueOrderThenStartOrder) {
    Runtime runtime;
    std::vector<std::string> log;
    IntervalTimer slow(300, 1), fast(100, 3), tie(100, 1);
    slow.onTimer = [&] { log.push_back(at("slow", runtime.nowMs())); };
    fast.onTimer = [&] { log.push_back(at("fast", runtime.nowMs())); };
    tie.onTimer = [&] { log.push_back(at("tie", runtime.nowMs())); };
    slow.start();
    fast.start();
    tie.start();
    runtime.advanceTimersTo(400);
    // At 100, fast comes before tie because it was started earlier. At 300, slow comes before fast
    // for the same reason, although fast has ticked twice by then.
    EXPECT_EQ(log, (std::vector<std::string>{"fast@100.00", "tie@100.00", "fast@200.00",
                                             "slow@300.00", "fast@300.00"}));
}

TEST(TimerTest, InterleavedWithFramesInVirtualTime) {
    Runtime runtime;
    std::vector<std::string> log;
    IntervalTimer timer(25, 3);
    timer.onTimer = [&] { log.push_back(at("timer", runtime.nowMs())); };
    timer.onComplete = [&] { log.push_back(at("done", runtime.nowMs())); };
    runtime.stage().addEventListener(events::kEnterFrame,
                                     [&](Event&) { log.push_back(at("frame", runtime.nowMs())); });
    timer.start();
    for (int i = 0; i < 5; ++i) runtime.stepVirtualFrame();
    // A step runs the timers that are due up to the frame's time and then the frame. At 50 ms both
    // fall together and the timer goes first. The last tick is followed by its completion at the
    // same moment.
    EXPECT_EQ(log, (std::vector<std::string>{"frame@16.67", "timer@25.00", "frame@33.33",
                                             "timer@50.00", "frame@50.00", "frame@66.67",
                                             "timer@75.00", "done@75.00", "frame@83.33"}));
    EXPECT_EQ(runtime.virtualTicks(), 5u);
    EXPECT_EQ(runtime.getTimer(), 83);
}

TEST(TimerTest, TimerStartedInAFrameCountsFromTheFramesTime) {
    Runtime runtime;
    IntervalTimer timer(10, 1);
    double firedAt = -1;
    timer.onTimer = [&] { firedAt = runtime.nowMs(); };
    runtime.stage().addEventListener(events::kEnterFrame, [&](Event&) {
        // The count is checked as well, because the timer is idle again after its single tick and
        // would otherwise be started anew in a later frame.
        if (!timer.running() && timer.currentCount() == 0) timer.start();
    });
    runtime.stepVirtualFrame();
    // Started at 16.67, the timer is due at 26.67. That lies after the first frame and before the
    // second at 33.33.
    EXPECT_LT(firedAt, 0);
    runtime.stepVirtualFrame();
    EXPECT_DOUBLE_EQ(firedAt, Runtime::kFrameMs + 10);
}

TEST(TimerTest, TimerDestroyedInItsOwnHandler) {
    Runtime runtime;
    auto timer = std::make_unique<IntervalTimer>(100, 1);
    auto victim = std::make_unique<IntervalTimer>(100, 0);
    int ticks = 0, completes = 0, victimTicks = 0;
    timer->onTimer = [&] {
        ++ticks;
        victim.reset();  // due at the same moment: must not fire after this
        // The handler frees the timer that is calling it. This comes last, so none of the
        // handler's captures are used afterwards.
        timer.reset();
    };
    timer->onComplete = [&] { ++completes; };
    victim->onTimer = [&] { ++victimTicks; };
    // Both are due at 100, so timer has to be started first for its handler to run before
    // victim's.
    timer->start();
    victim->start();
    runtime.advanceTimersTo(1000);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(completes, 1);  // its completion still arrives
    EXPECT_EQ(victimTicks, 0);
    EXPECT_EQ(runtime.timers().runningCount(), 0u);
}

TEST(TimerTest, KeepsFiringInTheBackgroundWhileFramesStop) {
    Runtime runtime;
    IntervalTimer timer(100, 0);
    int ticks = 0, frames = 0;
    timer.onTimer = [&] { ++ticks; };
    runtime.stage().addEventListener(events::kEnterFrame, [&](Event&) { ++frames; });
    timer.start();
    runtime.setActive(false);
    for (int i = 0; i < 60; ++i) runtime.stepVirtualFrame();
    EXPECT_EQ(frames, 0);
    // Sixty steps make 1000 ms, which is ten ticks, while no frame is delivered. After waking, one
    // step gives one frame: the missed ones are not made up.
    EXPECT_EQ(ticks, 10);
    runtime.setActive(true);
    runtime.stepVirtualFrame();
    EXPECT_EQ(frames, 1);
}

TEST(TimerTest, TimerOutlivingItsRuntimeIsInert) {
    auto runtime = std::make_unique<Runtime>();
    IntervalTimer timer(100, 0);
    timer.start();
    EXPECT_EQ(runtime->timers().nextDue(), 100);
    // Destroying the runtime stops the timer as well, although the timer itself lives on.
    runtime.reset();
    EXPECT_FALSE(timer.running());
    timer.start();  // no scheduler any more: nothing happens
    EXPECT_FALSE(timer.running());
}

}  // namespace
}  // namespace ek
