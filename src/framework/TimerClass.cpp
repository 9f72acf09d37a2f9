/*
 * Counts play time from the clock and shows it under a message line. onEnter creates the interval
 * but leaves it idle until startTimer or resumeTimer. Every redraw goes through update, which adds
 * the time since _startTime to _pauseTime, the part counted before the last pause.
 */
#include "framework/TimerClass.h"

#include <cstdio>

#include "engine/Runtime.h"
#include "framework/Pictures.h"

namespace emberkin {

namespace {
constexpr double kTickMs = 17;

std::shared_ptr<ek::TextField> makeInfoLine(float y) {
    auto tf = std::make_shared<ek::TextField>(500, 40, "READY ?", "DragonFont", 40, 0xFFFFFF);
    tf->setHAlign(ek::HAlign::Center);
    tf->setVAlign(ek::VAlign::Center);
    pivoted(tf, kCentre);
    tf->setPosition(640, y);
    tf->setOutline(TimerClass::kInfoOutlineColor, TimerClass::kInfoOutlineWidth);
    return tf;
}
}  // namespace

TimerClass::TimerClass() {
    setName("TimerClass");
}

TimerClass::~TimerClass() = default;

std::string TimerClass::formatTime(int ms) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "TIME %02d:%03d", (ms / 1000) % 100, ms % 1000);
    return buf;
}

void TimerClass::onBuild() {
    _infoTF = makeInfoLine(100);
    _infoTF->setName("TimerInfo");
    _timerTF = std::make_shared<ek::TextField>(500, 40, "TIME 00:000", "DragonFont", 40, 0xFFFFFF);
    _timerTF->setName("TimerTime");
    _timerTF->setHAlign(ek::HAlign::Left);
    _timerTF->setVAlign(ek::VAlign::Bottom);
    _timerTF->setPosition(500, 30);
    addChild(_infoTF);
    addChild(_timerTF);
}

void TimerClass::onEnter() {
    _timer = makeTimer(kTickMs);
    _timer->onTimer = [this] { update(); };
    startBlink();
}

const std::string& TimerClass::message() const {
    static const std::string empty;
    return _infoTF ? _infoTF->text() : empty;
}

const std::string& TimerClass::timeLine() const {
    static const std::string empty;
    return _timerTF ? _timerTF->text() : empty;
}

void TimerClass::update() {
    int now = ek::getTimer();
    _timerCount = now - _startTime + _pauseTime;
    // 99999 is the most the line can show, "99:999"; 100000 would wrap to "00:000".
    if (_timerCount > kMaxCount) _timerCount = kMaxCount;
    if (_timerCount < 0) _timerCount = 0;
    _timerSecond = _timerCount / 1000;
    _timerMiliSec = _timerCount % 1000;
    if (_timerTF) _timerTF->setText(formatTime(_timerCount));
}

void TimerClass::startBlink() {
    stopBlink();
    if (!_infoTF) return;
    _infoTF->setAlpha(1);
    _blink = tweenTo(_infoTF, 30, {{ek::Prop::Alpha, 0}}, {.repeat = -1, .yoyo = true});
}

void TimerClass::stopBlink() {
    if (_blink) _blink->kill();
    _blink.reset();
    // A killed blink can leave the message half faded, so full alpha is restored.
    if (_infoTF) _infoTF->setAlpha(1);
}

void TimerClass::pulse() {
    if (!_infoTF) return;
    if (_pulse) _pulse->kill();
    // The pulse returns to the scale it started from, so one begun at a leftover 1.3 would end
    // there.
    _infoTF->setScale(1);
    _pulse = tweenTo(_infoTF, 10, {{ek::Prop::ScaleX, 1.5f}, {ek::Prop::ScaleY, 1.5f}},
                     {.repeat = 1, .yoyo = true});
}

void TimerClass::startTimer() {
    setText("GO !!");
    // Set before the interval starts, so the first tick already measures from this moment.
    _startTime = ek::getTimer();
    if (_timer) _timer->start();
    stopBlink();
    pulse();
}

void TimerClass::stopTimer() {
    setText("FINISH !!");
    if (_timer) _timer->stop();
    // Reads the clock once more, since the last tick may be some milliseconds old.
    update();
}

void TimerClass::pauseTimer() {
    if (_timer) _timer->stop();
    update();
    // Assigned, not added, because the count already includes earlier stretches. Started at 1000
    // and paused at 6000, it keeps 5000; resumed at 9000, it reads 5500 at 9500.
    _pauseTime = _timerCount;
}

void TimerClass::resumeTimer() {
    _startTime = ek::getTimer();
    if (_timer) _timer->start();
}

// Changes only the message; the interval and the count are left alone.
void TimerClass::noTimer() {
    setText("FAILED !!");
    stopBlink();
    pulse();
}

void TimerClass::setTextGo() {
    setText("GO !!");
    stopBlink();
    pulse();
}

void TimerClass::setText(const std::string& text) {
    if (_infoTF) _infoTF->setText(text);
}

}  // namespace emberkin
