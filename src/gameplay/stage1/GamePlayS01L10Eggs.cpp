/*
 * Moves one egg through two phases, both driven by onFrame: _flying while a physics tween carries
 * it, then _sinking once it meets the catch box. Building picks the picture and the starting edge;
 * entering the stage starts the flight and the per-frame test. An egg that runs its course reports
 * either onInBag or onLost, once, and the level counts these reports to know when it is over.
 */
#include "gameplay/stage1/GamePlayS01L10Eggs.h"

#include "assets/Assets.h"
#include "engine/Runtime.h"
#include "framework/Pictures.h"

namespace emberkin {

namespace {
constexpr const char* kColors[5] = {"Egg_Black", "Egg_Blue", "Egg_Brown", "Egg_Green", "Egg_Red"};
constexpr float kStartLeftX = -60, kStartRightX = 1340, kStartY = 400;
// Long enough to fall out of the field: at the strongest throw, y after 5 seconds is 400 - 299 * 5
// + 100 * 25 = 1405.
constexpr float kFlightSeconds = 5;
constexpr float kGravity = 200;    // points per second², downwards
constexpr float kBottom = 768;     // below this (plus the egg's height) an egg is lost
constexpr float kSunkDepth = 100;  // below the dragon's y the egg is in the bag
constexpr float kSinkStep = 10, kShrinkStep = 0.02f, kSunkScale = 0.8f;
}  // namespace

GamePlayS01L10Eggs::GamePlayS01L10Eggs(Links links, Side side)
    : _links(std::move(links)), _direction(side) {
    untouchable(*this);
}

bool GamePlayS01L10Eggs::simpleHitTestObject(const ek::DisplayObject& a,
                                             const ek::DisplayObject& b) {
    return a.getBounds(nullptr).intersects(b.getBounds(nullptr));
}

void GamePlayS01L10Eggs::onBuild() {
    auto& random = ek::rt().random();
    _eggs =
        std::make_shared<ek::Image>(Assets::frame("GamePlay01Atlas", kColors[random.uniform(5)]));
    pivoted(_eggs, kCentre);
    addChild(_eggs);
    const bool fromLeft = _direction == Side::Left;
    setPosition(fromLeft ? kStartLeftX : kStartRightX, kStartY);
}

void GamePlayS01L10Eggs::onEnter() {
    auto& random = ek::rt().random();
    const bool fromLeft = _direction == Side::Left;
    // Sideways 150 to 249 and upwards 250 to 299 points a second. Against the gravity of 200, a
    // throw at 250 peaks after 1.25 seconds, about 156 points above the start.
    const float h = float(random.uniform(100) + 150);
    const float v = -float(random.uniform(50) + 250);
    _flight = physics(sharedAs<ek::DisplayObject>(), kFlightSeconds,
                      {{ek::Prop::X, {fromLeft ? h : -h, 0, 0}}, {ek::Prop::Y, {v, kGravity, 0}}},
                      {.useSeconds = true});
    _flying = true;
    onEnterFrame([this] { onFrame(); });
}

void GamePlayS01L10Eggs::onLeave() {
    // Its flight and per-frame tests stop with the scope; a thrown egg is not
    // thrown again.
    _flying = _sinking = false;
    _flight.reset();
}

void GamePlayS01L10Eggs::stopFrames() {
    if (_flight) _flight->kill();
    _flight.reset();
    stopEnterFrame();
}

void GamePlayS01L10Eggs::onFrame() {
    if (_flying) {
        auto box = _links.catchBox.lock();
        if (box && simpleHitTestObject(*_eggs, *box)) {
            _flying = false;
            // The tween must let go of x and y before the sinking sets them by hand.
            if (_flight) _flight->kill();
            _flight.reset();
            if (_links.onCatch) _links.onCatch();
            _sinking = true;
        } else if (y() > kBottom + _eggs->height()) {
            _flying = false;
            stopFrames();
            if (_links.onLost) _links.onLost();
            removeFromParent();
        }
        return;
    }
    if (_sinking) {
        auto dragon = _links.dragon.lock();
        if (!dragon) return;
        setX(dragon->x());
        if (_eggs->scaleX() > kSunkScale || _eggs->scaleY() > kSunkScale) {
            _eggs->setScaleX(_eggs->scaleX() - kShrinkStep);
            _eggs->setScaleY(_eggs->scaleY() - kShrinkStep);
        }
        // The goal moves with the hovering dragon. With the dragon at y 400 and the egg caught at
        // 400, ten steps reach 500 and the next frame reports it.
        if (y() < dragon->y() + kSunkDepth) {
            setY(y() + kSinkStep);
        } else {
            _sinking = false;
            stopFrames();
            if (_links.onInBag) _links.onInBag();
            // Comes last because the parent may hold the last reference; throwEgg keeps none.
            removeFromParent();
        }
    }
}

}  // namespace emberkin
