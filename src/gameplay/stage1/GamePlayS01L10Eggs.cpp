#include "gameplay/stage1/GamePlayS01L10Eggs.h"

#include "assets/Assets.h"
#include "engine/Runtime.h"
#include "gameplay/stage1/GamePlayS01L10.h"

namespace emberkin {

namespace {
constexpr const char* kColors[5] = {"Egg_Black", "Egg_Blue", "Egg_Brown", "Egg_Green", "Egg_Red"};
constexpr float kStartLeftX = -60, kStartRightX = 1340, kStartY = 400;
constexpr float kFlightSeconds = 5;
constexpr float kGravity = 200;    // points per second², downwards
constexpr float kBottom = 768;     // below this (plus the egg's height) an egg is lost
constexpr float kSunkDepth = 100;  // below the dragon's y the egg is in the bag
constexpr float kSinkStep = 10, kShrinkStep = 0.02f, kSunkScale = 0.8f;
}  // namespace

GamePlayS01L10Eggs::GamePlayS01L10Eggs(GamePlayS01L10* parentClass, const std::string& direction)
    : _parentClass(parentClass), _direction(direction == "right" ? "right" : "left") {
    setTouchable(false);
    addEventListener(ek::events::kAddedToStage, [this](ek::Event& e) {
        if (e.target() == this) onAdded();
    });
    addEventListener(ek::events::kRemovedFromStage, [this](ek::Event& e) {
        if (e.target() == this) onRemoved();
    });
}

bool GamePlayS01L10Eggs::simpleHitTestObject(const ek::DisplayObject& a,
                                             const ek::DisplayObject& b) {
    return a.getBounds(nullptr).intersects(b.getBounds(nullptr));
}

void GamePlayS01L10Eggs::onAdded() {
    if (_started) return;
    _started = true;
    auto& random = ek::rt().random();
    _eggs =
        std::make_shared<ek::Image>(Assets::frame("GamePlay01Atlas", kColors[random.uniform(5)]));
    if (auto t = _eggs->texture()) _eggs->setPivot(t->width() / 2, t->height() / 2);
    addChild(_eggs);
    const bool fromLeft = _direction == "left";
    setPosition(fromLeft ? kStartLeftX : kStartRightX, kStartY);
    const float h = float(random.uniform(100) + 150);
    const float v = -float(random.uniform(50) + 250);
    _flight = ek::tweens().physics(
        sharedAs<ek::DisplayObject>(), kFlightSeconds,
        {{ek::Prop::X, {fromLeft ? h : -h, 0, 0}}, {ek::Prop::Y, {v, kGravity, 0}}},
        {.useSeconds = true, .owner = weakAs<ek::DisplayObject>()});
    _flying = true;
    _frameListener = addEventListener(ek::events::kEnterFrame, [this](ek::Event&) { onFrame(); });
}

void GamePlayS01L10Eggs::onRemoved() {
    _flying = _sinking = false;
    stopFrames();
}

void GamePlayS01L10Eggs::stopFrames() {
    if (_flight) _flight->kill();
    _flight.reset();
    if (_frameListener) removeEventListener(_frameListener);
    _frameListener = 0;
}

void GamePlayS01L10Eggs::onFrame() {
    if (!_parentClass) return;
    if (_flying) {
        if (_parentClass->_collisionD && simpleHitTestObject(*_eggs, *_parentClass->_collisionD)) {
            _flying = false;
            if (_flight) _flight->kill();
            _flight.reset();
            _parentClass->closeEyes();
            _sinking = true;
        } else if (y() > kBottom + _eggs->height()) {
            _flying = false;
            stopFrames();
            _parentClass->eggFinish();
            removeFromParent();
        }
        return;
    }
    if (_sinking) {
        const auto& dragon = *_parentClass->_dragonRed;
        setX(dragon.x());
        if (_eggs->scaleX() > kSunkScale || _eggs->scaleY() > kSunkScale) {
            _eggs->setScaleX(_eggs->scaleX() - kShrinkStep);
            _eggs->setScaleY(_eggs->scaleY() - kShrinkStep);
        }
        if (y() < dragon.y() + kSunkDepth) {
            setY(y() + kSinkStep);
        } else {
            _sinking = false;
            stopFrames();
            _parentClass->getEgg();
            removeFromParent();
        }
    }
}

}  // namespace emberkin
