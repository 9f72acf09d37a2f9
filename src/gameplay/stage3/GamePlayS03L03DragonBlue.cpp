/*
 * Moves a dragon's body up and down inside a container that itself stays put. Taps only change the
 * target height _yPos; update() eases the body towards it each frame, lets the target sink, and
 * has follow() carry the other parts along. Past kFinishHeight the dragon ignores taps and heads
 * for a target above the screen, and past kGoneHeight the updates end and the owner is told.
 * stopDragon() ends the same loop early, leaving the body at the height where it was hit.
 */
#include "gameplay/stage3/GamePlayS03L03DragonBlue.h"

#include <algorithm>

#include "assets/Assets.h"
#include "engine/Runtime.h"
#include "engine/TouchEvent.h"
#include "framework/DragonParts.h"
#include "framework/Pictures.h"

namespace emberkin {

namespace {
const char* const kAtlas = "GamePlay03Atlas";
constexpr float kScale = 0.8f;
constexpr float kScreen = 700;
}  // namespace

GamePlayS03L03DragonBlue::GamePlayS03L03DragonBlue(std::function<void()> onFlownOff)
    : _onFlownOff(std::move(onFlownOff)) {}

GamePlayS03L03DragonBlue::~GamePlayS03L03DragonBlue() = default;

std::shared_ptr<ek::FrameAnimation> GamePlayS03L03DragonBlue::makeWing(const char* prefix) {
    auto wing = makeDragonWing(Assets::frames(kAtlas, prefix));
    wing->setScale(kScale);
    return wing;
}

void GamePlayS03L03DragonBlue::onBuild() {
    _dragonShadow = std::make_shared<ek::Image>(Assets::frame(kAtlas, "Shadow"));
    pivoted(_dragonShadow, kCentre);
    _dragonShadow->setPosition(5, 0);
    _dragonShadow->setScale(_dragonShadowScale);
    untouchable(_dragonShadow);

    _dragonBlue =
        std::make_shared<ek::FrameAnimation>(Assets::frames(kAtlas, "Dragon_Blue_Base"), 15);
    _dragonBlue->setName("DragonBody");
    _dragonBlue->setLoop(false);
    _dragonBlue->stop();  // a still picture: normal, or burnt on its second frame
    pivoted(_dragonBlue, kBottomCentre);
    _dragonBlue->setScale(kScale);

    _dragonWingLeft = makeWing("Dragon_Blue_Wing_Left_");
    _dragonWingRight = makeWing("Dragon_Blue_Wing_Right_");
    _dragonEar = std::make_shared<ek::Image>(Assets::frame(kAtlas, "Dragon_Blue_Ear"));
    pivoted(_dragonEar, kBottomCentre);
    _dragonEar->setScale(kScale);
    untouchable(_dragonEar);

    _dragonCollision = std::make_shared<ek::Image>(Assets::frame(kAtlas, "Dragon_Blue_Base_0001"));
    pivoted(_dragonCollision, kBottomCentre);
    _dragonCollision->setScaleX(0.4f);
    _dragonCollision->setScaleY(0.6f);
    _dragonCollision->setAlpha(0);
    untouchable(_dragonCollision);

    addChild(_dragonShadow);
    addChild(_dragonWingLeft);
    addChild(_dragonBlue);
    addChild(_dragonWingRight);
    addChild(_dragonEar);
    addChild(_dragonCollision);
    follow();
}

void GamePlayS03L03DragonBlue::onEnter() {
    for (auto& part : {std::static_pointer_cast<ek::DisplayObject>(_dragonBlue),
                       std::static_pointer_cast<ek::DisplayObject>(_dragonEar)})
        tweenTo(part, 30, {{ek::Prop::ScaleY, 0.78f}}, {.repeat = -1, .yoyo = true});
    listen(*_dragonBlue, ek::events::kTouch, [this](ek::Event& e) { onBodyTouch(e); });
    onEnterFrame([this] { update(); });
}

void GamePlayS03L03DragonBlue::onBodyTouch(ek::Event& e) {
    if (static_cast<ek::TouchEvent&>(e).phase() != ek::TouchPhase::Began || !_takesTaps) return;
    _yPos -= kTapLift;
}

void GamePlayS03L03DragonBlue::stopUpdate() {
    stopEnterFrame();
}

void GamePlayS03L03DragonBlue::update() {
    // Covers 9% of the remaining way per frame. After one tap from the ground the target is -90
    // and the body moves to -8.1; the target then sinks to -85, and the next step is 0.09 * -76.9,
    // about -6.9.
    _vy = _yPos - _dragonBlue->y();
    _dragonBlue->setY(_dragonBlue->y() + _vy * _easing);
    // Runs once, on the first frame above -500. The target of -710 lies beyond kGoneHeight because
    // easing only approaches its target and would not get past -700 if aimed there.
    if (_dragonBlue->y() < kFinishHeight && !_dragonFinish) {
        _takesTaps = false;
        _dragonFinish = true;
        _yPos = kFlyOffTarget;
    } else if (_dragonBlue->y() < kGoneHeight) {
        // Stopping the updates first keeps the callback to a single call.
        stopUpdate();
        follow();
        if (_onFlownOff) _onFlownOff();
        return;
    }
    // The target never sinks below the ground at 0, and it holds still during the fly-off so that
    // the dragon can reach kGoneHeight.
    if (_yPos < 0 && !_dragonFinish) _yPos = std::min(0.0f, _yPos + kSink);
    // Shrinks the shadow with height: 0.7 on the ground, 0.35 at y = -350, and close to 0 near the
    // top.
    _dragonShadow->setScale(_dragonShadowScale * (kScreen + _dragonBlue->y()) / kScreen);
    follow();
}

// These parts are siblings of the body, not its children, so each needs its own offset from it.
// The shadow is left out and stays on the ground.
void GamePlayS03L03DragonBlue::follow() {
    const float x = _dragonBlue->x(), y = _dragonBlue->y();
    _dragonWingLeft->setPosition(x + 28, y - 80);
    _dragonWingRight->setPosition(x - 54, y - 84);
    _dragonEar->setPosition(x - 25, y);
    _dragonCollision->setPosition(x + 5, y - 10);
}

void GamePlayS03L03DragonBlue::stopDragon() {
    stopUpdate();
    _takesTaps = false;
    _burnt = true;
    Assets::getSound("acid03Sound");
    if (_dragonBlue && _dragonBlue->numFrames() > 1) _dragonBlue->setCurrentFrame(1);
    if (_dragonBlue) _dragonBlue->pause();
}

}  // namespace emberkin
