/*
 * Drives the rubbing of five dragons and decides when the level is won. Touch events only store
 * the latest finger position; from the first touch on, a per-frame test turns that position into
 * sleep points for the dragon under it. Each dragon keeps its own score and reports back through a
 * callback, which sets five flags here, and play ends in the report that finds all five set. The
 * spiral's wanted visibility is a separate flag that a timer copies to the picture.
 */
#include "gameplay/stage2/GamePlayS02L10.h"

#include <cmath>

#include "framework/TimerClass.h"
#include "gameplay/stage2/GamePlayS02L10Dragons.h"

namespace emberkin {

namespace {
constexpr float kFullTurn = 6.283185307179586f;
}  // namespace

void GamePlayS02L10::startGame() {
    addTimerCounter();
    std::shared_ptr<GamePlayS02L10Dragons>* slots[] = {&_dragonRed, &_dragonBlue, &_dragonGreen,
                                                       &_dragonBrown, &_dragonBlack};
    // Seat i fills slot i, so kRingSeats must list its colours as Red, Blue, Green, Brown, Black;
    // dragon(), sleeping() and setStatusDragon() rely on the same numbering.
    for (int i = 0; i < 5; ++i) {
        auto d = std::make_shared<GamePlayS02L10Dragons>(
            kRingSeats[i].color,
            [this](HillDragon color, bool asleep) { setStatusDragon(color, asleep); });
        d->setPosition(kRingSeats[i].x, kRingSeats[i].y);
        *slots[i] = d;
        addChild(d);
    }

    _hypnoticEffect = addDecoration("Hypnotic_Effect", 0, 0, kCentre);
    _hypnoticEffect->setName("HypnoticEffect");
    _hypnoticEffect->setVisible(false);
    // A whole turn ends at the angle it began with, so the endless repeat shows no jump.
    tweenTo(_hypnoticEffect, 60, {{ek::Prop::Rotation, -kFullTurn}}, {.repeat = -1});

    // The spiral follows the finger every frame but shows and hides only ten
    // times a second, so it does not flicker between rubs.
    _myTimer = makeTimer(100);
    _myTimer->onTimer = [this] { _hypnoticEffect->setVisible(_hypnoticVisble); };
    _myTimer->start();

    listen(*this, ek::events::kTouch, [this](ek::Event& e) { onTouchTracker(e); });
}

void GamePlayS02L10::onTouchTracker(ek::Event& e) {
    auto& te = static_cast<ek::TouchEvent&>(e);
    _touch = te.globalPosition();
    _touchSeen = true;
    if (te.phase() == ek::TouchPhase::Ended) _hypnoticVisble = false;
}

void GamePlayS02L10::onFirstTouch(ek::TouchEvent& e) {
    // A position already stored by the tracker is kept; the event's own is only the fallback, so
    // rubbingTest() does not start from the default point.
    if (!_touchSeen) {
        _touch = e.globalPosition();
        _touchSeen = true;
    }
    onEnterFrame([this] { rubbingTest(); });
}

std::shared_ptr<GamePlayS02L10Dragons> GamePlayS02L10::dragon(int index) const {
    switch (index) {
        case 0:
            return _dragonRed;
        case 1:
            return _dragonBlue;
        case 2:
            return _dragonGreen;
        case 3:
            return _dragonBrown;
        case 4:
            return _dragonBlack;
        default:
            return nullptr;
    }
}

bool GamePlayS02L10::sleeping(int index) const {
    switch (index) {
        case 0:
            return _dragonRedSleep;
        case 1:
            return _dragonBlueSleep;
        case 2:
            return _dragonGreenSleep;
        case 3:
            return _dragonBrownSleep;
        case 4:
            return _dragonBlackSleep;
        default:
            return false;
    }
}

int GamePlayS02L10::dragonIndexAt(ek::Point p) const {
    for (int i = 0; i < 5; ++i) {
        auto d = dragon(i);
        if (!d) continue;
        // The whole dragon as it is now: body, eyes (even hidden) and balloons.
        const float halfW = d->width() / 2, halfH = d->height() / 2;
        if (std::abs(p.x - d->x()) < halfW && std::abs(p.y - d->y()) < halfH) return i;
    }
    return -1;
}

void GamePlayS02L10::rubbingTest() {
    _hypnoticEffect->setPosition(_touch.x, _touch.y);
    const int found = dragonIndexAt(_touch);
    if (found < 0) {
        _hypnoticVisble = false;
        return;
    }
    // Only a finger that moved since the last counted frame earns points, and at most once a frame
    // however many events came in. A moving rub nets 10 - 1 = 9 points a frame against the
    // dragon's own loss.
    if (_touch.x != _xValue || _touch.y != _yValue) {
        _xValue = _touch.x;
        _yValue = _touch.y;
        _hypnoticVisble = true;
        dragon(found)->addSleepPoint();
    } else {
        _hypnoticVisble = false;
    }
}

void GamePlayS02L10::setStatusDragon(HillDragon color, bool sleeping) {
    // A report that arrives after the end must not finish the level a second time.
    if (ended()) return;
    // In the order of the colours.
    bool* flags[] = {&_dragonRedSleep, &_dragonBlueSleep, &_dragonGreenSleep, &_dragonBrownSleep,
                     &_dragonBlackSleep};
    *flags[int(color)] = sleeping;
    if (!(_dragonRedSleep && _dragonBlueSleep && _dragonGreenSleep && _dragonBrownSleep &&
          _dragonBlackSleep))
        return;
    for (int i = 0; i < 5; ++i) dragon(i)->forceStop();
    _timer->stopTimer();
    endLevel({.complete = true});
}

}  // namespace emberkin
