/*
 * Checks the time counter and the points counter by their message, their line of text and their
 * count. The timer tests share a fixture that puts a TimerClass on the stage of its own runtime,
 * where time moves only when a test moves it. runMs steps whole frames, while advanceExactly moves
 * the clock by an exact span, which the tests with exact counts need. The scores test builds its
 * own runtime, and the format test needs none.
 */
#include "framework/TimerClass.h"

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "framework/ScoresClass.h"

namespace emberkin {
namespace {

// A counter on the stage of a fresh runtime, driven in virtual time.
struct CounterFixture : ::testing::Test {
    // Declared before the timer, so it is built first and outlives the fixture's own hold on the
    // timer.
    ek::Runtime runtime;
    std::shared_ptr<TimerClass> timer = std::make_shared<TimerClass>();
    void SetUp() override { runtime.stage().addChild(timer); }
    // Steps frames until the span is covered. The tiny slack keeps a rounding error in the sum of
    // frame times from adding one more frame.
    void runMs(double ms) {
        double end = runtime.nowMs() + ms;
        while (runtime.nowMs() + 1e-9 < end) runtime.stepVirtualFrame();
    }
    // Moves the clock exactly (timers fire on the way), without a frame.
    void advanceExactly(double ms) { runtime.advanceTimersTo(runtime.nowMs() + ms); }
};

TEST_F(CounterFixture, ReadyStateShowsReadyAndZero) {
    EXPECT_EQ(timer->message(), "READY ?");
    EXPECT_EQ(timer->timeLine(), "TIME 00:000");
    runMs(500);
    EXPECT_EQ(timer->countTimer(), 0) << "the count must not move before the start";
}

// The count at the stop is the time passed since the start, to the millisecond, whatever the last
// redraw showed.
TEST_F(CounterFixture, StopReadsTheClockNotTheTicks) {
    timer->startTimer();
    EXPECT_EQ(timer->message(), "GO !!");
    advanceExactly(1200);
    timer->stopTimer();
    EXPECT_EQ(timer->countTimer(), 1200);
    EXPECT_EQ(timer->timeLine(), "TIME 01:200");
    EXPECT_EQ(timer->message(), "FINISH !!");
    advanceExactly(500);
    EXPECT_EQ(timer->countTimer(), 1200) << "a stopped clock stays";
}

TEST_F(CounterFixture, StopFiveMillisecondsAfterStart) {
    timer->startTimer();
    advanceExactly(5);
    timer->stopTimer();
    EXPECT_EQ(timer->timeLine(), "TIME 00:005");
}

// The count is made of the running spans alone: 1200 + 800 = 2000, without the 5000 between them.
TEST_F(CounterFixture, PauseExcludesThePausedSpan) {
    timer->startTimer();
    advanceExactly(1200);
    timer->pauseTimer();
    advanceExactly(5000);
    EXPECT_EQ(timer->countTimer(), 1200);
    timer->resumeTimer();
    advanceExactly(800);
    timer->stopTimer();
    EXPECT_EQ(timer->countTimer(), 2000);
}

// While running, the count may lag the clock by up to 20 ms, but the line must show the same value
// as the count.
TEST_F(CounterFixture, TicksRedrawTheLineWhileRunning) {
    timer->startTimer();
    runMs(1000);
    EXPECT_GE(timer->countTimer(), 980);
    EXPECT_LE(timer->countTimer(), 1000);
    EXPECT_EQ(timer->timeLine(), TimerClass::formatTime(timer->countTimer()));
}

// The line has room for two digits of seconds, so 101234 ms shows as 99:999, and stopping does not
// bring the larger value back.
TEST_F(CounterFixture, CountIsCappedAt99999) {
    timer->startTimer();
    advanceExactly(100000 + 1234);
    EXPECT_EQ(timer->countTimer(), 99999);
    EXPECT_EQ(timer->timeLine(), "TIME 99:999");
    timer->stopTimer();
    EXPECT_EQ(timer->countTimer(), 99999);
}

// noTimer changes the message only. The clock goes on, so the later stop reads 300 + 300 = 600.
TEST_F(CounterFixture, NoTimerKeepsARunningClockRunning) {
    timer->startTimer();
    advanceExactly(300);
    timer->noTimer();
    EXPECT_EQ(timer->message(), "FAILED !!");
    EXPECT_TRUE(timer->running());
    advanceExactly(300);
    timer->stopTimer();
    EXPECT_EQ(timer->countTimer(), 600);
}

// A text of one's own replaces "READY ?" but does not start anything, and the start still
// overwrites it.
TEST_F(CounterFixture, SetTextKeepsBlinkingUntilStart) {
    timer->setText("WATCH IT!");
    runMs(250);  // mid-blink: alpha below 1
    EXPECT_EQ(timer->message(), "WATCH IT!");
    timer->startTimer();
    EXPECT_EQ(timer->message(), "GO !!");
}

// Leaving the stage must also release the timer's interval, as nothing else in this runtime would
// stop it.
TEST_F(CounterFixture, RemovalStopsTheInterval) {
    timer->startTimer();
    timer->removeFromParent();
    EXPECT_FALSE(timer->running());
    EXPECT_EQ(runtime.timers().runningCount(), 0u);
}

TEST(TimeFormat, TwoDigitSecondsThreeDigitMilliseconds) {
    const std::pair<int, const char*> cases[] = {{0, "TIME 00:000"},
                                                 {5, "TIME 00:005"},
                                                 {1200, "TIME 01:200"},
                                                 {2000, "TIME 02:000"},
                                                 {99999, "TIME 99:999"}};
    for (auto& [ms, text] : cases) EXPECT_EQ(TimerClass::formatTime(ms), text) << ms;
}

// Points count before the start too: 10 + 0 + 25 = 35. startPoint changes the message.
TEST(ScoresCounter, AddsPointsAndStarts) {
    ek::Runtime runtime;
    auto scores = std::make_shared<ScoresClass>();
    runtime.stage().addChild(scores);
    EXPECT_EQ(scores->scoreLine(), "SCORE   0");
    scores->addPoint(10);
    scores->addPoint(0);
    scores->addPoint(25);
    EXPECT_EQ(scores->scoreLine(), "SCORE   35");
    EXPECT_EQ(scores->message(), "READY ?");
    scores->startPoint();
    EXPECT_EQ(scores->message(), "GO !!");
}

}  // namespace
}  // namespace emberkin
