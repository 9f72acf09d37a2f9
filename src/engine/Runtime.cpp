/*
 * Owns the engine's parts and drives them in a fixed order. Construction links the runtime into a
 * chain of current ones, and destruction restores the one before, so runtimes must end in reverse
 * order of creation. Queued input waits until frame() consumes it, while timers are advanced
 * separately.
 */
#include "engine/Runtime.h"

#include <cstdio>
#include <cstdlib>

namespace ek {

namespace {
Runtime* gCurrent = nullptr;
}

Runtime::Runtime(std::unique_ptr<Clock> clock, std::uint64_t seed) : random_(seed) {
    if (!clock) {
        auto m = std::make_unique<ManualClock>();
        manual_ = m.get();
        clock = std::move(m);
    } else {
        // A ManualClock passed in by the caller also counts as virtual time.
        manual_ = dynamic_cast<ManualClock*>(clock.get());
    }
    clock_ = std::move(clock);
    timers_ = std::make_unique<TimerScheduler>(*clock_);
    previous_ = gCurrent;
    gCurrent = this;
    stage_ = std::make_shared<Stage>(1280.0f, 720.0f);
}

Runtime::~Runtime() {
    // Release the tree while this runtime is still current: removal handlers
    // may stop timers and tweens.
    stage_->removeChildren();
    tweens_.killAll();
    animations_.clear();
    stage_.reset();
    // The game's context goes while the clock, timers and services are still
    // there: its pieces release textures and stop their timers.
    context_.clear();
    gCurrent = previous_;
}

Runtime& Runtime::current() {
    if (!gCurrent) {
        std::fprintf(stderr, "emberkin: no runtime\n");
        std::abort();
    }
    return *gCurrent;
}

bool Runtime::hasCurrent() {
    return gCurrent != nullptr;
}

void Runtime::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    stage_->dispatchEventWith(active ? events::kActivate : events::kDeactivate);
}

void Runtime::queueTouch(TouchPhase phase, float x, float y) {
    input_.push_back(Input{false, phase, x, y, 0});
}

void Runtime::queueKey(int keyCode) {
    input_.push_back(Input{true, TouchPhase::Began, 0, 0, keyCode});
}

void Runtime::advanceTimersTo(double ms) {
    if (manual_) {
        timers_->fireDue(ms, [this](double t) {
            // The clock never moves backwards, even when a timer was due before the present time.
            if (t > manual_->nowMs()) manual_->set(t);
        });
        if (ms > manual_->nowMs()) manual_->set(ms);
    } else {
        timers_->fireDue(ms, nullptr);
    }
}

void Runtime::frame() {
    if (!active_) {
        // Input from the background is dropped, so it cannot all arrive on return.
        input_.clear();
        return;
    }
    ++frames_;
    std::vector<Input> input;
    // Handlers may queue more input; swapping first keeps the loop valid and leaves that for the
    // next frame.
    input.swap(input_);
    for (auto& in : input) {
        if (in.isKey) {
            Event e(events::kKeyDown, false, in.key);
            stage_->dispatchEvent(e);
        } else {
            stage_->touch(in.phase, in.x, in.y);
        }
    }
    tweens_.advanceFrame();
    animations_.advanceTime(kFrameSeconds);
    stage_->dispatchEnterFrame();
}

void Runtime::stepVirtualFrame() {
    ++ticks_;
    // Multiplying the tick count avoids accumulated rounding: tick 3 is at 50 ms.
    advanceTimersTo(double(ticks_) * kFrameMs);
    frame();
}

}  // namespace ek
