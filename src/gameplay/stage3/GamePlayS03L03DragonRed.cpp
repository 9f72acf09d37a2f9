#include "gameplay/stage3/GamePlayS03L03DragonRed.h"

#include "assets/Assets.h"
#include "assets/HitTest.h"
#include "engine/Runtime.h"
#include "framework/DragonParts.h"
#include "gameplay/stage3/GamePlayS03L03.h"
#include "gameplay/stage3/GamePlayS03L03DragonBlue.h"

namespace emberkin {

namespace {
const char* const kAtlas = "GamePlay03Atlas";
constexpr float kBigScale = 0.8f;
constexpr float kBallScale = 0.4f;
}  // namespace

GamePlayS03L03DragonRed::GamePlayS03L03DragonRed(GamePlayS03L03* parent, bool reverse,
                                                 int timerShot)
    : _parent(parent), _reverse(reverse), _timerShot(timerShot) {
    addEventListener(ek::events::kAddedToStage, [this](ek::Event& e) {
        if (e.target() == this) onAdded();
    });
    addEventListener(ek::events::kRemovedFromStage, [this](ek::Event& e) {
        if (e.target() == this) onRemoved();
    });
}

GamePlayS03L03DragonRed::~GamePlayS03L03DragonRed() = default;

void GamePlayS03L03DragonRed::onAdded() {
    if (_built) return;
    _built = true;
    const float bodyX = _reverse ? 74 : 80;
    _treeBranch = std::make_shared<ek::Image>(
        Assets::frame(kAtlas, _reverse ? "Branch_Right" : "Branch_Left"));
    _treeBranch->setPivot(_treeBranch->width() / 2, 0);
    _treeBranch->setPosition(_reverse ? 82 : 70, 130);
    _treeBranch->setTouchable(false);

    _dragonRed = makeBreathingDragon(Assets::frame(kAtlas, "Dragon_Red_Jump_Cut_0001"),
                                     Assets::frames(kAtlas, "Dragon_Breath_"));
    _dragonRed->setPivot(_dragonRed->width() / 2, _dragonRed->height());
    _dragonRed->setPosition(bodyX, 135);
    _dragonRed->setScaleX(sign() * _dragonScale);
    _dragonRed->setScaleY(_dragonScale);
    _dragonRed->setTouchable(false);

    _dragonFireMouth = makeFireMouth(Assets::frame(kAtlas, "FireBreath_BreatheIn_Charging"));
    _dragonFireMouth->setPosition(bodyX, 135);
    _dragonFireMouth->setScaleX(sign() * _dragonScale);
    _dragonFireMouth->setScaleY(_dragonScale);

    addChild(_treeBranch);
    addChild(_dragonRed);
    addChild(_dragonFireMouth);
    breathIn();
}

void GamePlayS03L03DragonRed::onRemoved() {
    if (_enterFrameId) removeEventListener(_enterFrameId);
    _enterFrameId = 0;
    if (_myTimer) _myTimer->stop();
    _myTimer.reset();
    ek::tweens().killTweensOfTree(this);
}

void GamePlayS03L03DragonRed::breathIn() {
    if (_stopped) return;
    auto owner = weakAs<ek::DisplayObject>();
    _dragonRed->setCurrentFrame(1);
    _dragonRed->pause();
    const ek::TweenManager::Props big{{ek::Prop::ScaleX, sign() * kBigScale},
                                      {ek::Prop::ScaleY, kBigScale}};
    ek::tweens().to(_dragonRed, 30, big, {.owner = owner});
    _dragonFireMouth->setY(_dragonRed->y());
    _dragonFireMouth->setVisible(true);
    _dragonFireMouth->setAlpha(0.1f);
    ek::tweens().to(_dragonFireMouth, 30, big, {.owner = owner});
    ek::tweens().to(_dragonFireMouth, 15, {{ek::Prop::Alpha, 1}},
                    {.repeat = 1, .yoyo = true, .owner = owner, .onComplete = [this] { shoot(); }});
}

void GamePlayS03L03DragonRed::shoot() {
    if (_stopped) return;
    auto owner = weakAs<ek::DisplayObject>();
    Assets::getSound("fireWhoosh12Sound");
    _dragonRed->setCurrentFrame(2);
    _dragonRed->pause();
    _dragonFireMouth->setVisible(false);
    ek::tweens().killTweensOf(_dragonRed.get());
    ek::tweens().killTweensOf(_dragonFireMouth.get());
    const ek::TweenManager::Props rest{{ek::Prop::ScaleX, sign() * _dragonScale},
                                       {ek::Prop::ScaleY, _dragonScale}};
    ek::tweens().to(
        _dragonRed, 30, rest,
        {.ease = ek::Ease::CubicIn, .owner = owner, .onComplete = [this] { _dragonRed->stop(); }});
    ek::tweens().to(_dragonFireMouth, 30, rest, {.ease = ek::Ease::CubicIn, .owner = owner});

    _dragonFireBall =
        std::make_shared<ek::FrameAnimation>(Assets::frames(kAtlas, "Fire_Ball_"), 15);
    _dragonFireBall->setLoop(true);
    ek::rt().animations().add(_dragonFireBall);
    _dragonFireBall->play();
    _dragonFireBall->setPivot(_dragonFireBall->width() / 2, _dragonFireBall->height() / 2);
    _dragonFireBall->setPosition(_dragonRed->x() + sign() * 40, _dragonRed->y() - 60);
    _dragonFireBall->setScaleX(sign() * kBallScale);
    _dragonFireBall->setScaleY(kBallScale);
    _dragonFireBall->setTouchable(false);
    addChild(_dragonFireBall);
    ++_shots;
    ek::tweens().to(_dragonFireBall, 60, {{ek::Prop::X, _dragonFireBall->x() + sign() * kFlight}},
                    {.owner = owner, .onComplete = [this] { flightEnded(); }});
    if (!_enterFrameId)
        _enterFrameId =
            addEventListener(ek::events::kEnterFrame, [this](ek::Event&) { hitTest(); });
}

void GamePlayS03L03DragonRed::flightEnded() {
    auto owner = weakAs<ek::DisplayObject>();
    auto ball = _dragonFireBall;
    ek::tweens().to(
        ball, 10,
        {{ek::Prop::X, ball->x() + sign() * 100}, {ek::Prop::ScaleX, 0}, {ek::Prop::ScaleY, 0}},
        {.owner = owner, .onComplete = [this, weakBall = std::weak_ptr(ball)] {
             if (auto b = weakBall.lock()) b->removeFromParent();
             if (_stopped) return;
             _myTimer = std::make_unique<ek::IntervalTimer>(_timerShot, 1);
             _myTimer->onTimer = [this] { breathIn(); };
             _myTimer->start();
         }});
}

void GamePlayS03L03DragonRed::hitTest() {
    if (!_parent || !_parent->_dragonBlue || !_dragonFireBall) return;
    const auto& box = _parent->_dragonBlue->_dragonCollision;
    if (!box || !HitTest::simpleHitTestObject(*_dragonFireBall, *box)) return;
    stopDragon();
    auto ball = _dragonFireBall;
    ek::tweens().to(
        ball, 10,
        {{ek::Prop::X, ball->x() + sign() * 100}, {ek::Prop::ScaleX, 0}, {ek::Prop::ScaleY, 0}},
        {.owner = weakAs<ek::DisplayObject>()});
    _parent->getFired();
}

void GamePlayS03L03DragonRed::stopDragon() {
    _stopped = true;
    if (_enterFrameId) removeEventListener(_enterFrameId);
    _enterFrameId = 0;
    if (_myTimer) _myTimer->stop();
    if (_dragonFireBall) ek::tweens().killTweensOf(_dragonFireBall.get());
}

}  // namespace emberkin
