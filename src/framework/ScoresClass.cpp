/*
 * Shows a running score under a message that moves from "READY ?" through "GO !!" to "FINISH !!".
 * onBuild creates both text lines, and onEnter starts the endless blink that startPoint later
 * replaces with a single pulse. addPoint may come at any time, because _scorePoint is kept apart
 * from the text that displays it.
 */
#include "framework/ScoresClass.h"

#include "engine/Runtime.h"
#include "framework/Pictures.h"
#include "framework/TimerClass.h"

namespace emberkin {

ScoresClass::ScoresClass() {
    setName("ScoresClass");
}

void ScoresClass::onBuild() {
    _infoTF = std::make_shared<ek::TextField>(500, 40, "READY ?", "DragonFont", 40, 0xFFFFFF);
    _infoTF->setName("ScoresInfo");
    _infoTF->setHAlign(ek::HAlign::Center);
    _infoTF->setVAlign(ek::VAlign::Center);
    pivoted(_infoTF, kCentre);
    _infoTF->setPosition(640, 120);
    _infoTF->setOutline(TimerClass::kInfoOutlineColor, TimerClass::kInfoOutlineWidth);
    // Reads _scorePoint instead of a fixed 0, so points added before the line existed still show.
    _scoresTF = std::make_shared<ek::TextField>(500, 40, "SCORE   " + std::to_string(_scorePoint),
                                                "DragonFont", 40, 0xFFFFFF);
    _scoresTF->setName("ScoresLine");
    _scoresTF->setHAlign(ek::HAlign::Left);
    _scoresTF->setVAlign(ek::VAlign::Bottom);
    _scoresTF->setPosition(530, 50);
    addChild(_infoTF);
    addChild(_scoresTF);
}

void ScoresClass::onEnter() {
    _blink = tweenTo(_infoTF, 30, {{ek::Prop::Alpha, 0}}, {.repeat = -1, .yoyo = true});
}

const std::string& ScoresClass::message() const {
    static const std::string empty;
    return _infoTF ? _infoTF->text() : empty;
}

const std::string& ScoresClass::scoreLine() const {
    static const std::string empty;
    return _scoresTF ? _scoresTF->text() : empty;
}

void ScoresClass::addPoint(int points) {
    _scorePoint += points;
    if (_scoresTF) _scoresTF->setText("SCORE   " + std::to_string(_scorePoint));
}

// The blink may be killed at any alpha and an earlier pulse at any scale, so both are set back to
// 1 before the new pulse starts.
void ScoresClass::startPoint() {
    if (_blink) _blink->kill();
    if (!_infoTF) return;
    _infoTF->setText("GO !!");
    _infoTF->setAlpha(1);
    if (_pulse) _pulse->kill();
    _infoTF->setScale(1);
    _pulse = tweenTo(_infoTF, 10, {{ek::Prop::ScaleX, 1.5f}, {ek::Prop::ScaleY, 1.5f}},
                     {.repeat = 1, .yoyo = true});
}

void ScoresClass::stopPoint() {
    if (_infoTF) _infoTF->setText("FINISH !!");
}

}  // namespace emberkin
