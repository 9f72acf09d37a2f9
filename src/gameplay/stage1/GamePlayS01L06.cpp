/*
 * Plays a stealth walk: taps move the green dragon step by step while timers take the black dragon
 * through sleeping, waking and watching. Balloons rise from the start, but the sleep cycle begins
 * at the first touch and then loops from startSleepSpell through onWaking, startWatch and
 * endWatch. _myTimerZ serves both the balloon beat and the two waits, so each user resets it and
 * sets delay, repeat count and callback anew. While _watching is set, onFrame checks for a step in
 * progress and hands over to caught, which ends the loop.
 */
#include "gameplay/stage1/GamePlayS01L06.h"

#include "engine/Runtime.h"
#include "framework/TimerClass.h"

namespace emberkin {

namespace {
constexpr int kAsleepFrame = 0, kWakingFrame = 1, kAngryFrame = 2, kLeaptFrame = 3;
constexpr double kBalloonBeatMs = 1000, kWakingMs = 500, kWatchMs = 3000;
}  // namespace

void GamePlayS01L06::startGame() {
    addTimerCounter();
    auto nestBack = makeImage("Nest_Back_Black", 840, 440);
    addChild(nestBack);
    _egg = makeImage("Egg_Black", 890, 420);
    _egg->setName("Egg");
    addChild(_egg);
    addDecoration("Nest_Front_Black", 830, 462);

    _dragonWalk = std::make_shared<WalkCycle>("green", "GamePlay01Atlas", 1);
    _dragonWalk->setPosition(380, 450);
    _walkListener = listen(*_dragonWalk, ek::events::kTouch, [this](ek::Event& e) {
        auto& te = static_cast<ek::TouchEvent&>(e);
        if (te.phase() == ek::TouchPhase::Ended && _dragonWalk->clickAble()) onWalkerTapped();
    });
    addChild(_dragonWalk);

    // Never played: the sleeper only shows single frames.
    // Scenery: its tail lies over the overlay's Restart, which must get the touch.
    _dragonSleep = decoration(makeAnimation("Dragon_Black_Sleep_", 60, false, false));
    _dragonSleep->setName("DragonSleep");
    _dragonSleep->setPosition(930, 390);
    _dragonSleep->setCurrentFrame(kAsleepFrame);
    addChild(_dragonSleep);

    addChild(makeImage("Bush", 170, 390));

    // One timer for the balloon beat, reused for the waits while awake.
    _myTimerZ = makeTimer(kBalloonBeatMs);
    // startSleepSpell overwrites both values before the timer first starts.
    _myTimerSleep = makeTimer(1000, 1);
    addBalloon();
    startBalloonBeat();
    onEnterFrame([this] { onFrame(); });
}

void GamePlayS01L06::onFirstTouch(ek::TouchEvent&) {
    startSleepSpell();
}

void GamePlayS01L06::addBalloon() {
    _zText = std::make_shared<GamePlayS01L06TextZ>(frame("Text_Baloon_Z"));
    _zText->setPosition(970, 400);
    addChild(_zText);
}

void GamePlayS01L06::startBalloonBeat() {
    _myTimerZ->reset();
    _myTimerZ->setDelay(kBalloonBeatMs);
    _myTimerZ->setRepeatCount(0);
    _myTimerZ->onTimer = [this] { addBalloon(); };
    _myTimerZ->start();
}

void GamePlayS01L06::startSleepSpell() {
    _state = DragonState::Asleep;
    // The position starts at -1, so the first spell takes entry 0, 1900 ms; from the eighth on the
    // last entry, 4900 ms, repeats.
    if (_dragonSleepPos < int(_dragonSleepARRAY.size()) - 1) ++_dragonSleepPos;
    _myTimerSleep->reset();
    _myTimerSleep->setDelay(_dragonSleepARRAY[std::size_t(_dragonSleepPos)]);
    _myTimerSleep->setRepeatCount(1);
    _myTimerSleep->onTimer = [this] { onWaking(); };
    _wakeAt = ek::rt().nowMs() + _myTimerSleep->delay();
    _myTimerSleep->start();
}

void GamePlayS01L06::onWaking() {
    _state = DragonState::Waking;
    // Stops the balloons; the 500 ms that follow warn the player, as _watching is still false and
    // a step goes unpunished.
    _myTimerZ->reset();
    _dragonSleep->setCurrentFrame(kWakingFrame);
    _myTimerZ->setDelay(kWakingMs);
    _myTimerZ->setRepeatCount(1);
    _myTimerZ->onTimer = [this] { startWatch(); };
    _myTimerZ->start();
}

void GamePlayS01L06::startWatch() {
    _state = DragonState::Watching;
    // onFrame tests this flag; _state is only reported through dragonState().
    _watching = true;
    _myTimerZ->reset();
    _myTimerZ->setDelay(kWatchMs);
    _myTimerZ->setRepeatCount(1);
    _myTimerZ->onTimer = [this] { endWatch(); };
    _myTimerZ->start();
    // A step already under way when the dragon opens its eyes is seen at once.
    if (!_dragonWalk->_dragonClicked) caught();
}

void GamePlayS01L06::endWatch() {
    _watching = false;
    _dragonSleep->setCurrentFrame(kAsleepFrame);
    startBalloonBeat();
    startSleepSpell();
}

void GamePlayS01L06::onFrame() {
    if (_carrying) _egg->setX(_dragonWalk->x());
    if (_watching && !_dragonWalk->_dragonClicked) caught();
}

void GamePlayS01L06::caught() {
    // Cleared first, so that onFrame does not call this again on the next frame.
    _watching = false;
    _state = DragonState::Angry;
    unlisten(_walkListener);
    _walkListener = 0;
    _myTimerZ->stop();
    _myTimerSleep->stop();
    playSound("dragonAngrySound");
    _dragonSleep->setCurrentFrame(kAngryFrame);
    // The leap goes from y 390 up to 300 and back, and the completion follows the return.
    tweenTo(
        _dragonSleep, 15, {{ek::Prop::Y, _dragonSleep->y() - 90}},
        {.ease = ek::Ease::CubicOut, .delay = 15, .repeat = 1, .yoyo = true, .onComplete = [this] {
             // The dropping tap was already made: the egg's glide reports the win, so no failure
             // may follow.
             if (_dragonFinish) return;
             _dragonSleep->setCurrentFrame(kLeaptFrame);
             tweenTo(_dragonSleep, 5, {{ek::Prop::X, _dragonSleep->x() - 5}},
                     {.delay = 10, .repeat = -1, .yoyo = true});
             endLevel({.complete = false});
         }});
}

void GamePlayS01L06::onWalkerTapped() {
    if (_currentPoints == _totalPoints) {
        unlisten(_walkListener);
        _walkListener = 0;
        // onFrame would otherwise set the egg's x back to the walker's each frame and undo the
        // glide.
        _carrying = false;
        _dragonFinish = true;
        _dragonWalk->onClicked();
        tweenTo(_egg, 30, {{ek::Prop::X, _dragonWalk->x() - 110}}, {.onComplete = [this] {
                    _myTimerSleep->stop();
                    _timer->stopTimer();
                    endLevel({.complete = true});
                }});
        return;
    }
    // True on the ninth tap, after eight steps: the walker turns, and the egg follows from this
    // step on.
    if (_currentPoints == _totalPoints / 2) {
        _dragonWalk->doReverse();
        _carrying = true;
    }
    ++_currentPoints;
    _dragonWalk->onClicked();
}

}  // namespace emberkin
