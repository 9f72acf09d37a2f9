#pragma once
// The runtime: the stage, the clock, timers, tweens, the animation clock, the
// random source, the trace and the platform services, and the frame loop.
//
// Order of work (fixed):
//   between frames: interval timers due up to the frame's time fire in due
//                   order, the clock reading each one's due time;
//   then the frame, at its own time:
//     1. input (queued touches and keys, in arrival order),
//     2. tweens and delayed calls,
//     3. the animation clock (frame animations),
//     4. "enterFrame" to every listening object on the stage,
//     5. drawing (by the platform, after frame() returns).
// In the background (inactive) no frames run, so tweens, animations and
// "enterFrame" stand still, while interval timers go on firing.
//
// There is one current runtime; most game code reaches it through
// Runtime::current(). Tests create their own, which becomes current for its
// lifetime. The runtime also keeps the game's context (see Context.h), which
// goes with it: a new runtime is a fresh start of the game.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/AnimationClock.h"
#include "engine/Clock.h"
#include "engine/Context.h"
#include "engine/IntervalTimer.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "engine/Services.h"
#include "engine/Stage.h"
#include "engine/Trace.h"
#include "engine/Tween.h"
#include "engine/WorkerPool.h"

namespace ek {

struct PlatformServices {
    AudioService* audio = nullptr;
    SystemService* system = nullptr;
    AdvertService* adverts = nullptr;
    StoreProvider* stores = nullptr;
    GraphicsService* graphics = nullptr;
    FileService* files = nullptr;
    // Decodes pictures off the game thread; without it, they are decoded on it.
    WorkerPool* workers = nullptr;
    // Without workers in a window, the host's own decoder, when it has one.
    BackgroundDecoder* decoder = nullptr;
};

class Runtime {
  public:
    static constexpr double kFrameMs = 1000.0 / 60.0;
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // With no clock given, a manual (virtual) clock is used.
    explicit Runtime(std::unique_ptr<Clock> clock = nullptr, std::uint64_t seed = 1);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static bool hasCurrent();

    Stage& stage() { return *stage_; }
    const StagePtr& stagePtr() const { return stage_; }
    Clock& clock() { return *clock_; }
    // Time moves only when told (tests, the headless driver): nothing may then
    // depend on how fast other threads are.
    bool virtualClock() const { return manual_ != nullptr; }
    // Milliseconds since the application started.
    double nowMs() const { return clock_->nowMs(); }
    int getTimer() const { return int(clock_->nowMs()); }
    TimerScheduler& timers() { return *timers_; }
    TweenManager& tweens() { return tweens_; }
    AnimationClock& animations() { return animations_; }
    Random& random() { return random_; }
    Trace& trace() { return trace_; }
    // The shared state of the layers above the engine for this run.
    Context& context() { return context_; }
    PlatformServices services;

    std::uint64_t frameCount() const { return frames_; }
    bool active() const { return active_; }
    // Sends "activate" or "deactivate" to the stage's listeners when it changes.
    void setActive(bool active);

    void queueTouch(TouchPhase phase, float x, float y);
    void queueKey(int keyCode);

    // Fires the timers due up to `ms` (moving a manual clock to each due time,
    // then to `ms`).
    void advanceTimersTo(double ms);
    // Runs one frame (input, tweens, animations, enterFrame) at the current
    // time, if active.
    void frame();
    // Virtual time: moves the manual clock to the next frame's time (exactly
    // n * 1000/60 ms for frame n), firing timers on the way, then runs the
    // frame if active. Inactive, only the time and the timers move.
    void stepVirtualFrame();
    // The number of virtual frame periods elapsed (counted also in background).
    std::uint64_t virtualTicks() const { return ticks_; }

  private:
    struct Input {
        bool isKey;
        TouchPhase phase;
        float x, y;
        int key;
    };
    std::unique_ptr<Clock> clock_;
    ManualClock* manual_ = nullptr;
    std::unique_ptr<TimerScheduler> timers_;
    TweenManager tweens_;
    AnimationClock animations_;
    Random random_;
    Trace trace_;
    Context context_;
    StagePtr stage_;
    std::vector<Input> input_;
    std::uint64_t frames_ = 0;
    std::uint64_t ticks_ = 0;
    bool active_ = true;
    Runtime* previous_ = nullptr;
};

// Shortcuts to the current runtime.
inline Runtime& rt() {
    return Runtime::current();
}
inline TweenManager& tweens() {
    return Runtime::current().tweens();
}
inline int getTimer() {
    return Runtime::current().getTimer();
}

}  // namespace ek
