/*
 * Runs a red dragon's firing cycle as a chain of completion callbacks: breathIn() leads to
 * shoot(), that to flightEnded(), and its timer back to breathIn(). Beside the chain, hitTest()
 * checks the current fireball against the target every frame from the first shot on. A touch calls
 * stopDragon(), whose _stopped flag breaks the chain at its next link, and then tells the owner.
 * The target is held weakly, so it may go away first; the test then finds nothing.
 */
#include "gameplay/stage3/GamePlayS03L03DragonRed.h"

#include "assets/Assets.h"
#include "assets/HitTest.h"
#include "engine/Runtime.h"
#include "framework/DragonParts.h"
#include "framework/Pictures.h"

namespace emberkin {

namespace {
const char* const kAtlas = "GamePlay03Atlas";
constexpr float kBigScale = 0.8f;
constexpr float kBallScale = 0.4f;
}  // namespace

GamePlayS03L03DragonRed::GamePlayS03L03DragonRed(std::weak_ptr<const ek::DisplayObject> target,
                                                 std::function<void()> onHit, bool reverse,
                                                 int timerShot)
    : _target(std::move(target)),
      _onHit(std::move(onHit)),
      _reverse(reverse),
      _timerShot(timerShot) {}

GamePlayS03L03DragonRed::~GamePlayS03L03DragonRed() = default;

void GamePlayS03L03DragonRed::onBuild() {
    const float bodyX = _reverse ? 74 : 80;
    _treeBranch = std::make_shared<ek::Image>(
        Assets::frame(kAtlas, _reverse ? "Branch_Right" : "Branch_Left"));
    pivoted(_treeBranch, kTopCentre);
    _treeBranch->setPosition(_reverse ? 82 : 70, 130);
    untouchable(_treeBranch);

    _dragonRed = makeBreathingDragon(Assets::frame(kAtlas, "Dragon_Red_Jump_Cut_0001"),
                                     Assets::frames(kAtlas, "Dragon_Breath_"));
    pivoted(_dragonRed, kBottomCentre);
    _dragonRed->setPosition(bodyX, 135);
    // A negative ScaleX mirrors the dragon to face left. Later scale tweens must carry the same
    // sign(), or it would turn round while growing or shrinking.
    _dragonRed->setScaleX(sign() * _dragonScale);
    _dragonRed->setScaleY(_dragonScale);
    untouchable(_dragonRed);

    _dragonFireMouth = makeFireMouth(Assets::frame(kAtlas, "FireBreath_BreatheIn_Charging"));
    _dragonFireMouth->setPosition(bodyX, 135);
    _dragonFireMouth->setScaleX(sign() * _dragonScale);
    _dragonFireMouth->setScaleY(_dragonScale);

    addChild(_treeBranch);
    addChild(_dragonRed);
    addChild(_dragonFireMouth);
}

void GamePlayS03L03DragonRed::onEnter() {
    breathIn();
}

void GamePlayS03L03DragonRed::breathIn() {
    if (_stopped) return;
    _dragonRed->setCurrentFrame(1);
    _dragonRed->pause();
    const ek::TweenManager::Props big{{ek::Prop::ScaleX, sign() * kBigScale},
                                      {ek::Prop::ScaleY, kBigScale}};
    tweenTo(_dragonRed, 30, big);
    _dragonFireMouth->setY(_dragonRed->y());
    _dragonFireMouth->setVisible(true);
    _dragonFireMouth->setAlpha(0.1f);
    tweenTo(_dragonFireMouth, 30, big);
    // One blink up and one back take 15 + 15 = 30 frames, as long as the swell, so the shot falls
    // when the dragon is at full size.
    tweenTo(_dragonFireMouth, 15, {{ek::Prop::Alpha, 1}},
            {.repeat = 1, .yoyo = true, .onComplete = [this] { shoot(); }});
}

void GamePlayS03L03DragonRed::shoot() {
    if (_stopped) return;
    Assets::getSound("fireWhoosh12Sound");
    _dragonRed->setCurrentFrame(2);
    _dragonRed->pause();
    _dragonFireMouth->setVisible(false);
    // The swell is due to end at this same moment; clearing it keeps it from competing with the
    // shrink tweens started below.
    ek::tweens().killTweensOf(_dragonRed.get());
    ek::tweens().killTweensOf(_dragonFireMouth.get());
    const ek::TweenManager::Props rest{{ek::Prop::ScaleX, sign() * _dragonScale},
                                       {ek::Prop::ScaleY, _dragonScale}};
    tweenTo(_dragonRed, 30, rest,
            {.ease = ek::Ease::CubicIn, .onComplete = [this] { _dragonRed->stop(); }});
    tweenTo(_dragonFireMouth, 30, rest, {.ease = ek::Ease::CubicIn});

    _dragonFireBall =
        std::make_shared<ek::FrameAnimation>(Assets::frames(kAtlas, "Fire_Ball_"), 15);
    _dragonFireBall->setLoop(true);
    playAnimation(_dragonFireBall);
    pivoted(_dragonFireBall, kCentre);
    // Facing right, the ball starts at 80 + 40 = 120 and flies to 620 in 60 frames; flightEnded()
    // then carries it on to 720 while it shrinks.
    _dragonFireBall->setPosition(_dragonRed->x() + sign() * 40, _dragonRed->y() - 60);
    _dragonFireBall->setScaleX(sign() * kBallScale);
    _dragonFireBall->setScaleY(kBallScale);
    untouchable(_dragonFireBall);
    addChild(_dragonFireBall);
    ++_shots;
    tweenTo(_dragonFireBall, 60, {{ek::Prop::X, _dragonFireBall->x() + sign() * kFlight}},
            {.onComplete = [this] { flightEnded(); }});
    // The frame handler is registered once and reads _dragonFireBall afresh each time, so it
    // serves later shots too.
    if (!_testing) {
        _testing = true;
        onEnterFrame([this] { hitTest(); });
    }
}

// Shrinks the ball away in 10 frames and only then starts the pause, so a full round lasts 30 + 60
// + 10 frames plus _timerShot milliseconds.
void GamePlayS03L03DragonRed::flightEnded() {
    auto ball = _dragonFireBall;
    tweenTo(ball, 10,
            {{ek::Prop::X, ball->x() + sign() * 100}, {ek::Prop::ScaleX, 0}, {ek::Prop::ScaleY, 0}},
            {.onComplete = [this, weakBall = std::weak_ptr(ball)] {
                if (auto b = weakBall.lock()) b->removeFromParent();
                // A dragon stopped by now gets no new timer, which ends the cycle.
                if (_stopped) return;
                _myTimer = makeTimer(_timerShot, 1);
                _myTimer->onTimer = [this] { breathIn(); };
                _myTimer->start();
            }});
}

void GamePlayS03L03DragonRed::hitTest() {
    auto box = _target.lock();
    if (!box || !_dragonFireBall || !HitTest::simpleHitTestObject(*_dragonFireBall, *box)) return;
    // Comes before the shrink tween because it kills the ball's tweens. That also drops the
    // flight's completion, so flightEnded() does not run for a ball that has hit.
    stopDragon();
    auto ball = _dragonFireBall;
    tweenTo(
        ball, 10,
        {{ek::Prop::X, ball->x() + sign() * 100}, {ek::Prop::ScaleX, 0}, {ek::Prop::ScaleY, 0}});
    if (_onHit) _onHit();
}

void GamePlayS03L03DragonRed::stopDragon() {
    _stopped = true;
    _testing = false;
    stopEnterFrame();
    // There is no timer until the first flight has ended. Stopping it covers a pause in progress;
    // a breath already begun is caught by the _stopped check in shoot().
    if (_myTimer) _myTimer->stop();
    if (_dragonFireBall) ek::tweens().killTweensOf(_dragonFireBall.get());
}

}  // namespace emberkin
