/*
 * Builds a dragon from a tappable body, two wings, a shadow and, for blue, an ear, and makes it
 * rise under repeated taps. onBuild creates the parts that onEnter then animates, so it has to run
 * first. Taps move only the target _yPos; update eases the body towards it once a frame, and
 * follow then places the other parts from the body's position. Passing kFreeHeight switches the
 * dragon from tapping to flying away, and passing kGoneHeight ends the updates.
 */
#include "gameplay/stage2/GamePlayS02L02Dragons.h"

#include <algorithm>

#include "assets/Assets.h"
#include "engine/Runtime.h"
#include "engine/TouchEvent.h"
#include "engine/Tween.h"
#include "framework/DragonParts.h"
#include "framework/Pictures.h"

namespace emberkin {

namespace {
const char* const kAtlas = "GamePlay02Atlas";
constexpr float kWingFps = 30;
constexpr float kBreathFrames = 30;
constexpr float kScreenHeight = 650;  // from the ground line to the top edge
}  // namespace

// _look is computed from _color, which works because _color is declared before it in the class.
GamePlayS02L02Dragons::GamePlayS02L02Dragons(HillDragon color, std::function<void()> onFree)
    : _color(color), _onFree(std::move(onFree)), _look(lookOf(_color)) {}

GamePlayS02L02Dragons::~GamePlayS02L02Dragons() = default;

GamePlayS02L02Dragons::Look GamePlayS02L02Dragons::lookOf(HillDragon color) {
    switch (color) {
        // Red leaves the switch and takes the values at the bottom, which also serve any value
        // without a case.
        case HillDragon::Red:
            break;
        case HillDragon::Blue:
            return {35, -101, -70, -102, 5, 0.9f};
        case HillDragon::Green:
            return {18, -93, -42, -95, 0, 0.8f};
        case HillDragon::Brown:
            return {36, -131, -80, -134, 15, 1.0f};
        case HillDragon::Black:
            return {42, -118, -75, -125, 10, 1.0f};
    }
    return {35, -99, -70, -95, 10, 0.9f};
}

std::shared_ptr<ek::FrameAnimation> GamePlayS02L02Dragons::makeWing(const std::string& side) {
    return makeDragonWing(
        Assets::frames(kAtlas, std::string("Dragon_") + colorName(_color) + "_Wing_" + side + "_"),
        kWingFps);
}

void GamePlayS02L02Dragons::onBuild() {
    _dragonBody =
        picture(kAtlas, std::string("Dragon_") + colorName(_color) + "_Base", kBottomCentre);
    _dragonBody->setName("DragonBody");
    _dragonWingLeft = makeWing("Left");
    _dragonWingRight = makeWing("Right");
    // Only the body takes taps.
    _dragonShadow = untouchable(picture(kAtlas, "Shadow", kCentre));
    _dragonShadowScale = _look.shadowScale;
    _dragonShadow->setScale(_dragonShadowScale);

    // Red and blue have the right wing in front of the body; the other colours have both wings
    // behind it. The order of these calls is the drawing order.
    if (_color == HillDragon::Red || _color == HillDragon::Blue) {
        addChild(_dragonWingLeft);
        addChild(_dragonShadow);
        addChild(_dragonBody);
        addChild(_dragonWingRight);
    } else {
        addChild(_dragonWingLeft);
        addChild(_dragonWingRight);
        addChild(_dragonShadow);
        addChild(_dragonBody);
    }
}

void GamePlayS02L02Dragons::onEnter() {
    tweenTo(_dragonBody, kBreathFrames, {{ek::Prop::ScaleY, 0.98f}}, {.repeat = -1, .yoyo = true});
    if (_color == HillDragon::Blue) {
        _dragonEar = untouchable(picture(kAtlas, "Dragon_Blue_Ear", kBottomCentre));
        addChild(_dragonEar);
        tweenTo(_dragonEar, kBreathFrames, {{ek::Prop::ScaleY, 0.98f}},
                {.repeat = -1, .yoyo = true});
    }
    // Places wings, shadow and ear before the first frame callback runs, so they don't start at
    // the origin.
    follow();
    onEnterFrame([this] { update(); });
    _updating = true;
    _bodyTouchId =
        listen(*_dragonBody, ek::events::kTouch, [this](ek::Event& e) { onBodyTouch(e); });
}

void GamePlayS02L02Dragons::onBodyTouch(ek::Event& e) {
    if (static_cast<ek::TouchEvent&>(e).phase() != ek::TouchPhase::Began || _dragonFinish) return;
    // Taps add up on the target, wherever the body is: two taps from rest aim at -200 even if the
    // body has hardly moved.
    _yPos -= kTapLift;
}

void GamePlayS02L02Dragons::stopUpdate() {
    stopEnterFrame();
    _updating = false;
}

void GamePlayS02L02Dragons::update() {
    // With the body at 0 and the target at -100, the first frame moves the body to -10, and the
    // sink below then brings the target to -95.
    _vy = (_yPos - _dragonBody->y()) * _easing;
    _dragonBody->setY(_dragonBody->y() + _vy);

    if (_dragonBody->y() < kFreeHeight && !_dragonFinish) {
        unlisten(_bodyTouchId);
        _bodyTouchId = 0;
        // The flag and the new target are set before onFree runs, so finished() is already true
        // inside the callback. The rest of update still uses the dragon afterwards, so the
        // callback must not destroy it.
        _dragonFinish = true;
        _yPos = kFlyAwayTarget;
        if (_onFree) _onFree();
    } else if (_dragonBody->y() < kGoneHeight) {
        stopUpdate();
    }

    // The target sinks back no lower than the ground, and no longer sinks once the dragon is free.
    if (!_dragonFinish && _yPos < 0) _yPos = std::min(0.0f, _yPos + kSink);

    // Shrinks to nothing as the body reaches the top edge; never mirrored.
    const float s =
        _dragonShadowScale * std::max(0.0f, kScreenHeight + _dragonBody->y()) / kScreenHeight;
    _dragonShadow->setScale(s);
    follow();
}

void GamePlayS02L02Dragons::follow() {
    const float bx = _dragonBody->x(), by = _dragonBody->y();
    _dragonWingLeft->setPosition(bx + _look.leftX, by + _look.leftY);
    _dragonWingRight->setPosition(bx + _look.rightX, by + _look.rightY);
    // The shadow follows the body sideways only and stays on the ground at y 0.
    _dragonShadow->setPosition(bx + _look.shadowX, 0);
    if (_dragonEar) _dragonEar->setPosition(bx - 30, by);
}

}  // namespace emberkin
