#pragma once
// The millisecond clock (since the application started). Tests and the
// headless driver use a manual clock that only moves when told to.
#include <chrono>

namespace ek {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual double nowMs() const = 0;
};

class ManualClock : public Clock {
  public:
    double nowMs() const override { return now_; }
    void set(double ms) { now_ = ms; }
    void advance(double ms) { now_ += ms; }

  private:
    double now_ = 0;
};

class SteadyClock : public Clock {
  public:
    SteadyClock() : start_(std::chrono::steady_clock::now()) {}
    double nowMs() const override {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
            .count();
    }

  private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace ek
