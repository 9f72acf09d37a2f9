#include "screens/WelcomeScreenDragons.h"

#include "assets/Assets.h"
#include "engine/Runtime.h"

namespace emberkin {

namespace {
constexpr float kBreathScale = 0.98f;
constexpr float kBreathFrames = 30;
constexpr float kCrouchScale = 0.96f;
constexpr float kCrouchFrames = 10;
constexpr float kJumpHeight = 60;
constexpr float kJumpFrames = 15;
constexpr float kLandDelay = 30;
constexpr float kLandFrames = 10;
constexpr int kJumpOdds = 5;  // a jump follows one breath in five
}  // namespace

WelcomeScreenDragons::WelcomeScreenDragons(std::string color) : _color(std::move(color)) {
    setName(_color);
    addEventListener(ek::events::kAddedToStage, [this](ek::Event&) { build(); });
    // Reaches the dragon whether it or its screen is taken off the stage.
    addEventListener(ek::events::kRemovedFromStage, [this](ek::Event&) { stopAnimation(); });
}

void WelcomeScreenDragons::build() {
    if (_dragon) return;
    _dragon = std::make_shared<ek::Image>(Assets::frame("WelcomeAtlas", _color));
    // Pivot at the feet, so squashing keeps them on the ground; the picture's
    // top-left corner stays at the dragon's origin.
    float w = _dragon->width(), h = _dragon->height();
    _dragon->setPivot(w / 2, h);
    _dragon->setPosition(w / 2, h);
    _groundY = h;
    addChild(_dragon);
}

void WelcomeScreenDragons::startAnimation() {
    if (_animating || !isOnStage()) return;
    build();
    _animating = true;
    breathe();
}

void WelcomeScreenDragons::stopAnimation() {
    _animating = false;
    ek::tweens().killTweensOfTree(this);
    if (_dragon) {
        _dragon->setScaleY(1);
        _dragon->setY(_groundY);
    }
}

void WelcomeScreenDragons::breathe() {
    auto weak = weakAs<WelcomeScreenDragons>();
    ek::tweens().to(
        _dragon, kBreathFrames, {{ek::Prop::ScaleY, kBreathScale}},
        {.repeat = 1, .yoyo = true, .owner = weakAs<ek::DisplayObject>(), .onComplete = [weak] {
             if (auto self = weak.lock(); self && self->_animating) self->afterBreath();
         }});
}

void WelcomeScreenDragons::afterBreath() {
    if (ek::rt().random().uniform(kJumpOdds) == 0)
        jump();
    else
        breathe();
}

void WelcomeScreenDragons::jump() {
    auto weak = weakAs<WelcomeScreenDragons>();
    auto owner = weakAs<ek::DisplayObject>();
    ek::tweens().to(
        _dragon, kCrouchFrames, {{ek::Prop::ScaleY, kCrouchScale}},
        {.owner = owner, .onComplete = [weak, owner] {
             auto self = weak.lock();
             if (!self || !self->_animating) return;
             ek::tweens().to(
                 self->_dragon, kJumpFrames, {{ek::Prop::Y, self->_groundY - kJumpHeight}},
                 {.ease = ek::Ease::CubicOut, .repeat = 1, .yoyo = true, .owner = owner});
             ek::tweens().to(self->_dragon, kLandFrames, {{ek::Prop::ScaleY, 1.0f}},
                             {.delay = kLandDelay, .owner = owner, .onComplete = [weak] {
                                  if (auto s = weak.lock(); s && s->_animating) s->breathe();
                              }});
         }});
}

}  // namespace emberkin
