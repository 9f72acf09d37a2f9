/*
 * Keeps the started timers in a list shared by the scheduler and its timers, and fires them one at
 * a time in due order. The scheduler owns that list; a timer holds it weakly, so start() does
 * nothing once the scheduler is gone.
 */
#include "engine/IntervalTimer.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/Runtime.h"

namespace ek {

// Holds raw pointers: a timer is listed exactly while its running_ is true, and its destructor
// takes it out.
struct TimerCore {
    Clock* clock;
    std::vector<IntervalTimer*> running;
    unsigned long long nextSeq = 0;
};

IntervalTimer::IntervalTimer(double delayMs, int repeatCount)
    : core_(Runtime::current().timers().core_),
      delay_(std::max(1.0, delayMs)),
      repeat_(repeatCount) {}

IntervalTimer::~IntervalTimer() {
    stop();
}

// A running timer keeps its present due time; the new delay counts from the next time due_ is
// advanced.
void IntervalTimer::setDelay(double ms) {
    delay_ = std::max(1.0, ms);
}

void IntervalTimer::start() {
    if (running_) return;
    auto c = core_.lock();
    if (!c) return;
    running_ = true;
    due_ = c->clock->nowMs() + delay_;
    seq_ = c->nextSeq++;
    c->running.push_back(this);
}

void IntervalTimer::stop() {
    if (!running_) return;
    running_ = false;
    if (auto c = core_.lock()) std::erase(c->running, this);
}

void IntervalTimer::reset() {
    stop();
    count_ = 0;
}

TimerScheduler::TimerScheduler(Clock& clock) : core_(std::make_shared<TimerCore>()) {
    core_->clock = &clock;
}

TimerScheduler::~TimerScheduler() {
    for (auto* t : core_->running) t->running_ = false;
}

double TimerScheduler::nextDue() const {
    double best = -1;
    for (auto* t : core_->running)
        if (best < 0 || t->due_ < best) best = t->due_;
    return best;
}

std::size_t TimerScheduler::runningCount() const {
    return core_->running.size();
}

void TimerScheduler::fireDue(double untilMs, const std::function<void(double)>& setClock) {
    // A handler may start, stop or destroy any timer, so pick the next one
    // afresh each time. The guard stops a runaway of zero-length work.
    for (int guard = 0; guard < 100000; ++guard) {
        IntervalTimer* next = nullptr;
        for (auto* t : core_->running) {
            if (t->due_ > untilMs) continue;
            if (!next || t->due_ < next->due_ || (t->due_ == next->due_ && t->seq_ < next->seq_))
                next = t;
        }
        if (!next) break;
        if (setClock) setClock(next->due_);
        ++next->count_;
        // Counts from the due time, not from the clock, so late calls cause no drift: delay 10,
        // due 10 and untilMs 35 fire at 10, 20 and 30 and leave 40.
        next->due_ += next->delay_;
        next->seq_ = core_->nextSeq++;
        bool done = next->repeat_ > 0 && next->count_ >= next->repeat_;
        // Stopped before the handlers run, so that a handler can start it again.
        if (done) next->stop();
        // Copy the handlers: the timer may be destroyed by its own handler.
        auto onTimer = next->onTimer;
        auto onComplete = done ? next->onComplete : nullptr;
        if (onTimer) onTimer();
        if (onComplete) onComplete();
    }
}

}  // namespace ek
