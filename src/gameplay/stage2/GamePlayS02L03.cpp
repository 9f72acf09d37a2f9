/*
 * Runs a level in which button presses fill a bar that sets how far a single fireball flies. The
 * first press starts a timer and the per-frame update; further presses raise _yPos, and _fill
 * eases after it and drives both the meter and the dragon's size. When the timer ends, blow
 * freezes _fill and launches the ball. The trees look the ball up through a callback and report
 * back through getFire, so points arrive while it flies, and the level ends after the ball has
 * shrunk away.
 */
#include "gameplay/stage2/GamePlayS02L03.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "framework/DragonParts.h"
#include "framework/Pictures.h"
#include "framework/ScoresClass.h"
#include "gameplay/stage2/FireMeter.h"
#include "gameplay/stage2/GamePlayS02L03Trees.h"

namespace emberkin {

namespace {
constexpr float kDragonX = 290, kDragonY = 400;
constexpr float kBallX = 330, kBallY = 330;
constexpr float kReach = 600;  // fireball travel with a full bar
constexpr float kDragonGrowth = 0.4f;
}  // namespace

// The second to fifth trees give 20 and the others 10. Six trees take the total through 10, 30,
// 50, 70, 90 and 100.
int GamePlayS02L03::pointsFor(int pointsSoFar) {
    return (pointsSoFar >= 10 && pointsSoFar < 90) ? 20 : 10;
}

void GamePlayS02L03::startGame() {
    addScoresCounter();
    for (int i = 0; i < 6; ++i) {
        // The trees get a getter rather than the ball itself, because the ball doesn't exist until
        // blow makes it.
        _treeBranch = std::make_shared<GamePlayS02L03Trees>(
            [this] { return _dragonFireBall.get(); }, [this] { getFire(); });
        _treeBranch->setPosition(100.0f * i + 530, 400);
        addChild(_treeBranch);
    }
    // The member only served the loop; the trees live on as children of the scene.
    _treeBranch.reset();

    // The standing frame comes from the walker's atlas.
    _dragonRed = makeBreathingDragon(frameOf("DragonWalkCycleAtlas", "Dragon_Red_Jump_Cut_0001"),
                                     frames("Dragon_Breath_"));
    footPivot(*_dragonRed);
    _dragonRed->setPosition(kDragonX, kDragonY);
    _dragonRed->setScale(_dragonScale);
    addChild(_dragonRed);

    _dragonFireMouth = makeFireMouth(frame("FireBreath_BreatheIn_Charging"));
    _dragonFireMouth->setPosition(kDragonX, kDragonY);
    _dragonFireMouth->setScale(_dragonScale);
    addChild(_dragonFireMouth);

    _hatchMeterCore = addFireMeter(*this, "GamePlay02Atlas");
    _hatchMeterCore->setScaleY(0);
    addChild(makeImage("Min", 380, 670));
    addChild(makeImage("Max", 713, 670));

    _buttonPush = std::make_shared<ek::Button>(frameOf("ButtonAtlas", "Button_Push_0001"),
                                               frameOf("ButtonAtlas", "Button_Push_0002"));
    _buttonPush->setName("ButtonPush");
    _buttonPush->setPosition(850, 590);
    listen(*_buttonPush, ek::events::kTriggered, [this](ek::Event&) { onPush(); });
    addChild(_buttonPush);
}

void GamePlayS02L03::onPush() {
    // The first press only starts the charge and adds nothing to the bar. Presses after Finish do
    // nothing.
    if (_gameStatus == Status::Ready) {
        _gameStatus = Status::Playing;
        _scores->startPoint();
        holdFrame(*_dragonRed, 1);
        _dragonFireMouth->setVisible(true);
        _mouthGlow =
            tweenTo(_dragonFireMouth, 30, {{ek::Prop::Alpha, 0.1f}}, {.repeat = -1, .yoyo = true});
        _myTimer = makeTimer(kChargeMs, 1);
        _myTimer->onTimer = [this] { blow(); };
        _myTimer->start();
        onEnterFrame([this] { update(); });
    } else if (_gameStatus == Status::Playing) {
        // One press adds 0.04 and a frame drains 0.002, so a press is used up in 20 frames. The
        // cap at 1 keeps the ball within kReach.
        if (_yPos < 1) _yPos = std::min(1.0f, _yPos + kPressFill);
    }
}

void GamePlayS02L03::update() {
    _vy = (_yPos - _fill) * _easing;
    _fill += _vy;
    _hatchMeterCore->setScaleY(_fill);
    if (_yPos > 0) _yPos = std::max(0.0f, _yPos - kDrainPerFrame);
    // The scale runs from 0.6 with an empty bar towards 1.0 with a full one, and the mouth copies
    // it to stay aligned with the head.
    _dragonRed->setScale(_dragonScale + kDragonGrowth * _fill);
    _dragonFireMouth->setScaleX(_dragonRed->scaleX());
    _dragonFireMouth->setScaleY(_dragonRed->scaleY());
}

void GamePlayS02L03::blow() {
    if (_gameStatus != Status::Playing) return;
    // Stops update first, so that _fill keeps its final value and update can't fight the shrinking
    // tween over the dragon's scale.
    stopEnterFrame();
    _gameStatus = Status::Finish;
    playSound("fireWhoosh12Sound");

    holdFrame(*_dragonRed, 2);
    // The glow tween repeats without end, so it has to be killed here.
    if (_mouthGlow) _mouthGlow->kill();
    _dragonFireMouth->setVisible(false);
    // A bigger dragon takes longer to shrink: 60 frames from scale 1.0, 12 from 0.6.
    const float shrinkFrames = (_dragonRed->scaleX() - 0.5f) * 120;
    // The callback holds a weak pointer, so it does nothing if the dragon is gone by then.
    std::weak_ptr<ek::FrameAnimation> weakDragon = _dragonRed;
    tweenTo(_dragonRed, shrinkFrames,
            {{ek::Prop::ScaleX, _dragonScale}, {ek::Prop::ScaleY, _dragonScale}},
            {.ease = ek::Ease::CubicOut, .onComplete = [weakDragon] {
                 if (auto d = weakDragon.lock()) {
                     d->stop();
                     footPivot(*d);
                 }
             }});

    const float f = _fill;
    _dragonFireBall = makeAnimation("Fire_Ball_", 15, true, true);
    pivoted(_dragonFireBall, kCentre);
    _dragonFireBall->setPosition(kBallX, kBallY);
    addChild(decoration(_dragonFireBall));
    // Distance and time both grow with the fill, so the average speed is the same. Half a bar
    // gives 30 frames to x 630, a full bar 60 frames to x 930. The ball then drifts 100 further
    // while shrinking and can still light trees on the way.
    tweenTo(_dragonFireBall, 60 * f, {{ek::Prop::X, kReach * f + kBallX}}, {.onComplete = [this] {
                auto ball = _dragonFireBall;
                if (!ball) return;
                tweenTo(
                    ball, 15,
                    {{ek::Prop::X, ball->x() + 100}, {ek::Prop::ScaleX, 0}, {ek::Prop::ScaleY, 0}},
                    {.onComplete = [this] {
                        // Gone: no tree may catch fire behind the summary.
                        if (_dragonFireBall) _dragonFireBall->removeFromParent();
                        // Makes the trees' getter return null from here on, before endLevel is
                        // called.
                        _dragonFireBall.reset();
                        // The level counts as complete if at least one tree burned.
                        endLevel({.score = _currentPoints, .complete = _currentPoints > 0});
                    }});
            }});
}

void GamePlayS02L03::getFire() {
    _getPoints = pointsFor(_currentPoints);
    _currentPoints += _getPoints;
    _scores->addPoint(_getPoints);
}

}  // namespace emberkin
