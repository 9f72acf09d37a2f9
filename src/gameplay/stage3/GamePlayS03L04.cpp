#include "gameplay/stage3/GamePlayS03L04.h"

#include "engine/Runtime.h"
#include "framework/Pictures.h"
#include "framework/TimerClass.h"
#include "gameplay/stage3/GamePlayS03L04Logs.h"

namespace emberkin {

namespace {
const char* const kDragonAtlas = "GamePlay03DragonGreenCache";
constexpr float kStartX = 100, kStartY = 510, kGround = 670;
// The leaves hanging below the branches, from the screen's edges to the
// branches' tips, and from just under the branches to below the logs' lane.
constexpr float kLeavesLeftX = -10, kLeavesRightX = 1290, kLeavesY = 536;
}  // namespace

GamePlayS03L04::~GamePlayS03L04() = default;

// Has to agree with the distances in hop(): 100 + 130 = 230 after the first hop, 100 more for each
// of the next eight up to 1030, then 130 more to 1160 on the right branch.
ek::Point GamePlayS03L04::landingPoint(int k) {
    if (k <= 0) return {kStartX, kStartY};
    if (k >= 10) return {1160, 510};
    return {130.0f + 100.0f * k, kGround};
}

void GamePlayS03L04::startGame() {
    addTimerCounter();
    _dragonGreen = std::make_shared<ek::Image>(frameOf(kDragonAtlas, "Dragon_Green_Wings_0001"));
    _dragonGreen->setName("DragonGreen");
    pivoted(_dragonGreen, kBottomCentre);
    _dragonGreen->setPosition(kStartX, kStartY);
    listen(*_dragonGreen, ek::events::kTouch, [this](ek::Event& e) { onDragonTouch(e); });
    addChild(_dragonGreen);
    _branchLeft = addDecoration("Branch_Left", -10, 550, {0, 1});
    _branchRight = addDecoration("Branch_Right", 1290, 550, {1, 1});
    // Leaves hang below the branches, drawn just above the background: the
    // logs, inserted beneath them, come out from behind the right branch and
    // go behind the left one, and the Level and Restart buttons stay in front.
    _leavesLeft = decoration(makeImage("Branch_Left_Leaves", kLeavesLeftX, kLeavesY));
    addChildAt(_leavesLeft, 1);
    _leavesRight = decoration(makeImage("Branch_Right_Leaves", kLeavesRightX, kLeavesY, {1, 0}));
    addChildAt(_leavesRight, 1);
}

void GamePlayS03L04::onFirstTouch(ek::TouchEvent&) {
    spawnLog();
    _myTimer = makeTimer(kSpawnMs);
    _myTimer->onTimer = [this] { spawnLog(); };
    _myTimer->start();
}

void GamePlayS03L04::spawnLog() {
    _log = std::make_shared<GamePlayS03L04Logs>(
        _dragonGreen, [this] { getHit(); }, kLogSpeed);
    _log->setPosition(1210, 640);
    // Directly above the background, beneath the hanging leaves and every
    // earlier log.
    addChildAt(_log, 1);
}

// _dragonClicked is true while the dragon may be tapped. Clearing it here keeps a second tap from
// starting another hop on top of the running one.
void GamePlayS03L04::onDragonTouch(ek::Event& e) {
    if (static_cast<ek::TouchEvent&>(e).phase() != ek::TouchPhase::Began || !_dragonClicked) return;
    _dragonClicked = false;
    playSound("dragonWalkGreenSound");
    tweenTo(_dragonGreen, 0.05f, {{ek::Prop::ScaleY, 0.9f}},
            {.useSeconds = true, .onComplete = [this] { hop(); }});
}

void GamePlayS03L04::hop() {
    const int n = _currentPoints;
    const float x = _dragonGreen->x(), y = _dragonGreen->y();
    // The branches are 160 above the ground: the first hop rises 60 and lands at 510 + 160 = 670,
    // the tenth climbs from 670 to 450 and settles at 510.
    if (n == 0 || n == _totalPoints - 1) {
        const bool last = n != 0;
        tweenTo(_dragonGreen, 0.3f, {{ek::Prop::Y, y - (last ? 220.0f : 60.0f)}},
                {.ease = ek::Ease::CubicOut, .useSeconds = true});
        tweenTo(_dragonGreen, 0.3f, {{ek::Prop::Y, y + (last ? -160.0f : 160.0f)}},
                {.ease = ek::Ease::CubicIn, .delay = 0.3f, .useSeconds = true});
        tweenTo(_dragonGreen, 0.6f, {{ek::Prop::X, x + 130}}, {.useSeconds = true});
    } else {
        tweenTo(_dragonGreen, 0.3f, {{ek::Prop::Y, y - 100}},
                {.ease = ek::Ease::CubicOut, .repeat = 1, .yoyo = true, .useSeconds = true});
        tweenTo(_dragonGreen, 0.6f, {{ek::Prop::X, x + 100}}, {.useSeconds = true});
    }
    tweenTo(_dragonGreen, 0.05f, {{ek::Prop::ScaleY, 1}},
            {.delay = 0.6f, .useSeconds = true, .onComplete = [this] { hopComplete(); }});
}

void GamePlayS03L04::hopComplete() {
    ++_currentPoints;
    if (_currentPoints < _totalPoints) {
        _dragonClicked = true;
        return;
    }
    _timer->stopTimer();
    endLevel({.complete = true});
}

void GamePlayS03L04::getHit() {
    ek::tweens().killTweensOf(_dragonGreen.get());
    _dragonClicked = false;
    // A hop in progress is not counted yet, so a hit during the third one finds _currentPoints at
    // 2 and puts the dragon back at (330, 670).
    const ek::Point p = landingPoint(_currentPoints);
    _dragonGreen->setPosition(p.x, p.y);
    // A crouch cut short would leave it squashed; a blink cut short, faded.
    _dragonGreen->setScaleY(1);
    _dragonGreen->setAlpha(1);
    // Four passes of 10 frames, out and in twice, so the blink ends opaque; taps stay shut until
    // then.
    tweenTo(_dragonGreen, 10, {{ek::Prop::Alpha, 0}},
            {.repeat = 3, .yoyo = true, .onComplete = [this] {
                 if (_currentPoints < _totalPoints) _dragonClicked = true;
             }});
}

}  // namespace emberkin
