/*
 * Walks a dragon to an egg and back with it, one step per tap, then tosses the egg. _currentPoints
 * counts the steps and picks the phase: out, turn at half, back, toss at the full count.
 */
#include "gameplay/stage1/GamePlayS01L03.h"

#include "framework/TimerClass.h"

namespace emberkin {

void GamePlayS01L03::startGame() {
    addTimerCounter();
    auto nestBack = makeImage("Nest_Back_Red", 240, 440);
    nestBack->setScale(0.5f);
    addChild(nestBack);
    _egg = makeImage("Egg_Red", 920, 420);
    _egg->setName("Egg");
    addChild(_egg);
    addDecoration("Nest_Front_Red", 230, 462)->setScale(0.5f);

    _dragonWalk = std::make_shared<WalkCycle>("red", "GamePlay01Atlas", 1);
    _dragonWalk->setPosition(460, 430);
    _walkListener = listen(*_dragonWalk, ek::events::kTouch, [this](ek::Event& e) {
        auto& te = static_cast<ek::TouchEvent&>(e);
        if (te.phase() == ek::TouchPhase::Ended && _dragonWalk->clickAble()) onDragonTapped();
    });
    addChild(_dragonWalk);
}

void GamePlayS01L03::onDragonTapped() {
    if (_currentPoints == _totalPoints) {
        tossEgg();
        return;
    }
    // With a total of 6, say, taps 1 to 3 lead out, tap 4 turns and steps back, and tap 7 tosses.
    if (_currentPoints == _totalPoints / 2) {
        // At the egg: turn about and take it along from now on.
        _dragonWalk->doReverse();
        onEnterFrame([this] { _egg->setX(_dragonWalk->x() + 30); });
    }
    ++_currentPoints;
    _dragonWalk->onClicked();
}

void GamePlayS01L03::tossEgg() {
    // Further taps must not start a second toss.
    unlisten(_walkListener);
    _walkListener = 0;
    // The follow would overwrite the egg's x during the tween below.
    stopEnterFrame();
    // Up 15 frames and down 15, so it ends with the 30 frames of the x tween.
    tweenTo(_egg, 15, {{ek::Prop::Y, _egg->y() - 100}},
            {.ease = ek::Ease::CubicOut, .repeat = 1, .yoyo = true});
    tweenTo(_egg, 30, {{ek::Prop::X, _egg->x() - 200}}, {.onComplete = [this] {
                _timer->stopTimer();
                endLevel({.complete = true});
            }});
}

}  // namespace emberkin
