#pragma once
// One-shot and repeating interval timers on the runtime's millisecond clock.
//
// A started timer fires every `delay` ms; with a repeat count it stops after
// that many ticks and then calls onComplete. Timers fire in order of their due
// times (ties in the order they were started), with the clock reading their
// due time, interleaved with frames: a timer due before a frame fires before
// that frame runs. They keep running while the application is in the
// background. Destroying a timer stops it: callbacks never outlive it.
#include <functional>
#include <memory>
#include <vector>

namespace ek {

class Clock;
struct TimerCore;

class IntervalTimer {
  public:
    // Uses the current runtime's scheduler.
    explicit IntervalTimer(double delayMs, int repeatCount = 0);
    ~IntervalTimer();
    IntervalTimer(const IntervalTimer&) = delete;
    IntervalTimer& operator=(const IntervalTimer&) = delete;

    void start();
    void stop();
    // Stops and sets the count back to 0.
    void reset();
    bool running() const { return running_; }
    int currentCount() const { return count_; }
    double delay() const { return delay_; }
    void setDelay(double ms);
    int repeatCount() const { return repeat_; }
    void setRepeatCount(int n) { repeat_ = n; }

    std::function<void()> onTimer;
    std::function<void()> onComplete;

  private:
    friend class TimerScheduler;
    std::weak_ptr<TimerCore> core_;
    double delay_;
    int repeat_;
    int count_ = 0;
    bool running_ = false;
    double due_ = 0;
    unsigned long long seq_ = 0;
};

class TimerScheduler {
  public:
    explicit TimerScheduler(Clock& clock);
    ~TimerScheduler();
    // Fires every timer due at or before `untilMs`, in due order. `setClock`
    // moves the (manual) clock to each due time first; pass nullptr for a real
    // clock, which cannot be moved.
    void fireDue(double untilMs, const std::function<void(double)>& setClock);
    // The earliest due time of a running timer, or a negative value.
    double nextDue() const;
    std::size_t runningCount() const;

  private:
    friend class IntervalTimer;
    std::shared_ptr<TimerCore> core_;
};

}  // namespace ek
