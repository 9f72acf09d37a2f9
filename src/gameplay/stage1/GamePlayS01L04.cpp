/*
 * Cleans an egg by rubbing: touch events only record the latest finger position, and a per-frame
 * handler, installed at the first touch, turns changes of that position into travel, dust and a
 * fading dirt picture. The dirt picture lies over the clean egg, so lowering its alpha uncovers
 * it. A repeating timer polls the rubbing flag for the sound, and reaching the full travel stops
 * all of these before the level ends.
 */
#include "gameplay/stage1/GamePlayS01L04.h"

#include <cmath>

#include "framework/TimerClass.h"

namespace emberkin {

void GamePlayS01L04::startGame() {
    addTimerCounter();
    _nestBack = addDecoration("Nest_Back_Red", 480, 400);
    _eggClean = makeImage("RedEgg_Clean", 580, 350);
    addChild(_eggClean);
    _eggDirt = makeImage("RedEgg_Dirt", 580, 350);
    _eggDirt->setName("EggDirt");
    addChild(_eggDirt);
    _nestFront = addDecoration("Nest_Front_Red", 457, 445);

    _myTimer = makeTimer(300, 0);
    _myTimer->onTimer = [this] {
        if (_smokeSound) playSound("eggScrabSound");
    };
    _myTimer->start();

    // Touches on the level itself and on any of its children.
    _touchListener = listen(*this, ek::events::kTouch, [this](ek::Event& e) {
        onLevelTouch(static_cast<ek::TouchEvent&>(e));
    });
}

void GamePlayS01L04::onFirstTouch(ek::TouchEvent&) {
    onEnterFrame([this] { onFrame(); });
}

ek::Rect GamePlayS01L04::rubbingZone() const {
    const auto egg = _eggDirt->getBounds(this);
    return ek::Rect{egg.x - kZoneMargin, egg.y - kZoneMargin, egg.width + 2 * kZoneMargin,
                    egg.height + 2 * kZoneMargin};
}

void GamePlayS01L04::onLevelTouch(ek::TouchEvent& te) {
    _touch = true;
    _touchPoint = te.globalPosition();
    // Lifting the finger mutes the rub at once; _touch stays set, so onFrame goes on testing the
    // last position.
    if (te.phase() == ek::TouchPhase::Ended) _smokeSound = false;
}

void GamePlayS01L04::onFrame() {
    if (!_touch) return;
    const ek::Point p = _touchPoint;
    const ek::Rect zone = rubbingZone();
    const bool inside =
        p.x > zone.left() && p.x < zone.right() && p.y > zone.top() && p.y < zone.bottom();
    if (!inside || (p.x == _xValue && p.y == _yValue)) {
        _smokeSound = false;
        return;
    }
    _vx = p.x - _xValue;
    _vy = p.y - _yValue;
    _totalValue += std::sqrt(_vx * _vx + _vy * _vy);
    _xValue = p.x;
    _yValue = p.y;
    _smokeSound = true;

    // One puff per five rubbing frames; resting frames return earlier and leave the count as it
    // is.
    if (++_smokeInterval == 5) {
        _smokeInterval = 0;
        addDust();
    }
    // Opacity is the share of travel still to go: 2500 of 10000 points leaves 0.75.
    const double dirt = (kCleanTravel - _totalValue) / kCleanTravel;
    _eggDirt->setAlpha(float(dirt));
    if (dirt <= 0) eggCleaned();
}

void GamePlayS01L04::addDust() {
    const auto egg = _eggDirt->getBounds(this);
    const double px = randomReal() * egg.width + egg.x;
    const double py = randomReal() * egg.height + egg.y;
    _smoke = std::make_shared<SmokeClass>();
    _smoke->setPosition(float(std::trunc(px)), float(std::trunc(py)));
    // Taking the front nest's index puts the puff above the egg but below the nest's rim.
    addChildAt(decoration(_smoke), getChildIndex(_nestFront.get()));
}

void GamePlayS01L04::eggCleaned() {
    unlisten(_touchListener);
    _touchListener = 0;
    stopEnterFrame();
    _myTimer->stop();
    _myTimer->onTimer = nullptr;
    _myTimer.reset();
    _timer->stopTimer();
    endLevel({.complete = true});
}

}  // namespace emberkin
