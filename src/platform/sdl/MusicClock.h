#pragma once
// The position of a music playback reckoned from a clock: where it started,
// when, and how long the piece is. Used where no mixer can tell the position
// (no audio device, the virtual clock of the headless driver).
namespace emberkin::platform {

class MusicClock {
  public:
    void start(double positionMs, double nowMs, double durationMs) {
        startPos_ = positionMs < 0 ? 0 : positionMs;
        startedAt_ = nowMs;
        duration_ = durationMs;
        playing_ = true;
    }
    // Stops and returns the position reached.
    double stop(double nowMs) {
        double p = position(nowMs);
        playing_ = false;
        startPos_ = p;
        return p;
    }
    bool playing() const { return playing_; }
    // Position in ms; held at the end of the piece once it is reached (an
    // unknown duration, 0 or less, never ends).
    double position(double nowMs) const {
        if (!playing_) return startPos_;
        double p = startPos_ + (nowMs - startedAt_);
        return duration_ > 0 && p > duration_ ? duration_ : p;
    }
    bool reachedEnd(double nowMs) const {
        return playing_ && duration_ > 0 && startPos_ + (nowMs - startedAt_) >= duration_;
    }

  private:
    double startPos_ = 0, startedAt_ = 0, duration_ = 0;
    bool playing_ = false;
};

}  // namespace emberkin::platform
