/*
 * Runs a one-shot aiming game. Taps raise a target height, and a per-frame motion eases the dragon
 * towards it while the target sinks back. The first touch starts both this motion and the meter;
 * when the meter is full, the height is frozen and the dragon prepares its shot. The callback
 * handed to the dragon launches the fireball, whose height alone decides between a miss and a hit,
 * and a hit is scored by its distance from the target's middle.
 */
#include "gameplay/stage3/GamePlayS03L02.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Runtime.h"
#include "framework/Pictures.h"
#include "framework/ScoresClass.h"
#include "gameplay/stage3/GamePlayS03L02DragonRed.h"

namespace emberkin {

namespace {
constexpr float kFillFrames = 300;
constexpr float kTargetTop = 245, kTargetBottom = 435;
}  // namespace

GamePlayS03L02::~GamePlayS03L02() = default;

// Splits the target into 19 bands of 10, numbered 0 to 18, with band 9 in the middle. At y 340,
// floor(95 / 10) = 9 gives 100 points; at y 250 band 0 gives 10 * (10 - 9) = 10. The lower edge,
// 435, would give 19, which the clamp brings back to 18.
int GamePlayS03L02::pointsAt(float y) {
    if (!hitsTarget(y)) return 0;
    const int band = std::clamp(int(std::floor((y - kTargetTop) / 10)), 0, 18);
    return 10 * (10 - std::abs(band - 9));
}

float GamePlayS03L02::dragonY() const {
    return _dragonBody ? _dragonBody->y() : _startPos;
}
float GamePlayS03L02::shadowScale() const {
    return _dragonShadow ? _dragonShadow->scaleX() : 0;
}

void GamePlayS03L02::startGame() {
    _yPos = _startPos;
    addScoresCounter();
    _treeBranch = addDecoration("Tree_Branch", 1140, 330);
    _targetFire = addDecoration("Target", 1090, 240);
    _dragonShadow = addDecoration("Shadow", 650, _startPos, kCentre);
    _dragonShadow->setScale(_dragonShadowScale);
    _dragonBody = std::make_shared<GamePlayS03L02DragonRed>([this] { launchFireBall(); });
    _dragonBody->setPosition(640, _startPos);
    listen(*_dragonBody, ek::events::kTouch, [this](ek::Event& e) { onDragonTouch(e); });
    addChild(_dragonBody);

    _hatchMeterBase = addDecoration("HatchMeter_Base", 280, 150);
    _hatchMeterCore = addDecoration("HatchMeter_Core", 307, 548, {0.5f, 1});
    _hatchMeterCore->setScaleY(0);
    _hatchMeterFilter = addDecoration("HatchMeter_Filter", 299, 190);
    _hatchSign = addDecoration("FirePoint", 220, 180);
    tweenTo(_hatchSign, 20, {{ek::Prop::X, 210}}, {.repeat = -1, .yoyo = true});
}

void GamePlayS03L02::onDragonTouch(ek::Event& e) {
    if (static_cast<ek::TouchEvent&>(e).phase() != ek::TouchPhase::Began || _frozen) return;
    // Only the target moves here; motion() brings the body after it, so quick taps add up.
    _yPos -= kTapLift;  // no upper limit: it sinks back on its own
}

void GamePlayS03L02::onFirstTouch(ek::TouchEvent&) {
    onEnterFrame([this] { motion(); });
    // A missing texture gives scale 0 instead of a division by zero; the tween still runs its 300
    // frames and ends the tapping.
    const float h = _hatchMeterCore->texture() ? _hatchMeterCore->texture()->height() : 0;
    tweenTo(_hatchMeterCore, kFillFrames, {{ek::Prop::ScaleY, h > 0 ? kMeterFull / h : 0}},
            {.ease = ek::Ease::CubicIn, .onComplete = [this] { meterFull(); }});
}

void GamePlayS03L02::motion() {
    _vy = _yPos - _dragonBody->y();
    // Each frame covers the share _easing of the remaining gap, so the body slows down as it nears
    // the target.
    _dragonBody->setY(_dragonBody->y() + _vy * _easing);
    // The minimum stops the sinking target exactly at the start height.
    if (_yPos < _startPos) _yPos = std::min(float(_startPos), _yPos + kSink);
    // The shadow shrinks as the dragon rises: at half the start y it has half its resting scale.
    _dragonShadow->setScale(_dragonShadowScale * _dragonBody->y() / _startPos);
}

void GamePlayS03L02::meterFull() {
    // Motion has to stop first, because it sets the shadow's scale every frame and would overwrite
    // the pulse below. It also fixes the height of the shot.
    stopEnterFrame();
    _frozen = true;
    const float s = _dragonShadow->scaleX() + 0.2f;
    tweenTo(_dragonShadow, 30, {{ek::Prop::ScaleX, s}, {ek::Prop::ScaleY, s}},
            {.repeat = 1, .yoyo = true});
    _dragonBody->prepareShot();
}

void GamePlayS03L02::launchFireBall() {
    _dragonFireBall = makeAnimation("Fire_Ball_", 15, true, true);
    pivoted(_dragonFireBall, kCentre);
    _dragonFireBall->setScale(0.5f);
    // The ball starts 60 above the dragon's position, so full points, for a ball from 340 to just
    // under 345, need a dragon from 400 to just under 405.
    _dragonFireBall->setPosition(_dragonBody->x() + 40, _dragonBody->y() - 60);
    addChild(decoration(_dragonFireBall));
    // A hit flies 428 in 40 frames and a miss 640 in 60, so both move at nearly the same speed,
    // about 10.7 a frame. From a dragon at x 640 they end at x 1108 and 1320.
    const float x = _dragonFireBall->x();
    if (hitsTarget(_dragonFireBall->y())) {
        tweenTo(_dragonFireBall, 40, {{ek::Prop::X, x + 428}},
                {.onComplete = [this] { scoreHit(); }});
    } else {
        tweenTo(_dragonFireBall, 60, {{ek::Prop::X, x + 640}},
                {.onComplete = [this] { endLevel({.score = 0, .complete = false}); }});
    }
}

void GamePlayS03L02::scoreHit() {
    // The flight changes only x, so this is still the height that launchFireBall() tested.
    const float bx = _dragonFireBall->x(), by = _dragonFireBall->y();
    _currentPoints = pointsAt(by);
    const int band = std::clamp(int(std::floor((by - kTargetTop) / 10)), 0, 18);

    _burnFire = makeImage("Burn", bx + 40, by, kCentre);
    // The outer bands only scorch the target's rim.
    if (band == 0 || band == 18) {
        _burnFire->setScaleY(0.5f);
        _burnFire->setY(band == 0 ? kTargetTop : kTargetBottom);
    }
    addChild(decoration(_burnFire));

    _textPoint = makeAnimation("Number_", 1, false, false);
    // The frame number is the score in tens: 100 points pick frame 10. The minimum guards against
    // a strip with fewer frames.
    _textPoint->setCurrentFrame(std::min(_currentPoints / 10, _textPoint->numFrames() - 1));
    _textPoint->pause();
    pivoted(_textPoint, kCentre);
    _textPoint->setPosition(bx + 40, by);
    addChild(decoration(_textPoint));
    auto weakText = std::weak_ptr<ek::FrameAnimation>(_textPoint);
    tweenTo(_textPoint, 60, {{ek::Prop::Y, by - 50}});
    // The fade is a tween of its own so that its ease leaves the rise alone; CubicIn keeps the
    // number clear at first and fades it mostly near the end.
    tweenTo(_textPoint, 60, {{ek::Prop::Alpha, 0}},
            {.ease = ek::Ease::CubicIn, .onComplete = [weakText] {
                 if (auto t = weakText.lock()) t->removeFromParent();
             }});

    auto weakBall = std::weak_ptr<ek::FrameAnimation>(_dragonFireBall);
    tweenTo(_dragonFireBall, 10, {{ek::Prop::Alpha, 0}}, {.onComplete = [weakBall] {
                if (auto b = weakBall.lock()) b->removeFromParent();
            }});

    _scores->addPoint(_currentPoints);
    playSound("acid03Sound");
    // The result is handed over at once, without waiting for the ball and the number to fade.
    endLevel({.score = _currentPoints, .complete = true});
}

}  // namespace emberkin
