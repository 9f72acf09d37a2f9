#pragma once
// The time counter at the top of every timed level: a message line ("READY ?",
// "GO !!", "FINISH !!", "FAILED !!") and the time line "TIME 00:000".
//
// The count is read from the millisecond clock each time (now - start +
// counted before the last resume), never summed from ticks; the 17 ms
// interval only sets how often the line is redrawn. Removal stops the
// interval and the message's blink and pulse.
#include <memory>
#include <string>

#include "engine/Container.h"
#include "engine/IntervalTimer.h"
#include "engine/TextField.h"
#include "engine/Tween.h"
#include "framework/ClassName.h"

namespace emberkin {

class TimerClass : public ek::Container {
  public:
    // The message line ("READY ?", "GO !!", ...) of both counters is ringed
    // in dark brown: the pale skies would swallow white letters.
    static constexpr unsigned kInfoOutlineColor = 0x2a1606;
    static constexpr float kInfoOutlineWidth = 2.5f;

    static constexpr int kMaxCount = 99999;

    TimerClass();
    ~TimerClass() override;
    EMBERKIN_CLASS_NAME

    void startTimer();
    void stopTimer();
    void pauseTimer();
    void resumeTimer();
    void noTimer();
    void setTextGo();
    void setText(const std::string& text);
    int countTimer() const { return _timerCount; }
    bool running() const { return _timer && _timer->running(); }

    const std::string& message() const;
    const std::string& timeLine() const;
    // "TIME " + two-digit seconds + ":" + three-digit milliseconds.
    static std::string formatTime(int ms);

  protected:
    // Builds the two lines and starts the blink; leaving the stage stops the
    // interval, the blink and the pulse (all in the scope).
    void onBuild() override;
    void onEnter() override;
    void onLeave() override { stopBlink(); }

  private:
    void update();
    void startBlink();
    void stopBlink();
    void pulse();

    std::shared_ptr<ek::TextField> _infoTF;
    std::shared_ptr<ek::TextField> _timerTF;
    std::shared_ptr<ek::IntervalTimer> _timer;
    int _startTime = 0;
    int _pauseTime = 0;
    int _timerCount = 0;
    int _timerSecond = 0;
    int _timerMiliSec = 0;
    ek::TweenPtr _blink, _pulse;
};

}  // namespace emberkin
