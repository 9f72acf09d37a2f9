/*
 * Runs a title dragon's idle as a chain of tweens, each step starting the next from its completion
 * callback. startAnimation enters at breathe, afterBreath draws lots between another breath and a
 * jump, and jump leads back to breathe. The callbacks hold the dragon weakly and check _animating,
 * so clearing that flag ends the chain.
 */
#include "screens/WelcomeScreenDragons.h"

#include "assets/Assets.h"
#include "engine/Runtime.h"
#include "framework/Pictures.h"

namespace emberkin {

namespace {
constexpr float kBreathScale = 0.98f;
constexpr float kBreathFrames = 30;
constexpr float kCrouchScale = 0.96f;
constexpr float kCrouchFrames = 10;
constexpr float kJumpHeight = 60;
constexpr float kJumpFrames = 15;
// Equals the jump up and down, 2 x kJumpFrames = 30; change them together, or the dragon
// straightens before or after it lands.
constexpr float kLandDelay = 30;
constexpr float kLandFrames = 10;
constexpr int kJumpOdds = 5;  // a jump follows one breath in five
}  // namespace

WelcomeScreenDragons::WelcomeScreenDragons(std::string color) : _color(std::move(color)) {
    // Reads the field, because the parameter has been moved from.
    setName(_color);
}

void WelcomeScreenDragons::onEnter() {
    build();
}

void WelcomeScreenDragons::onLeave() {
    stopAnimation();
}

void WelcomeScreenDragons::build() {
    // Both onEnter and startAnimation call this; the picture is made once.
    if (_dragon) return;
    _dragon = std::make_shared<ek::Image>(Assets::frame("WelcomeAtlas", _color));
    // Pivot at the feet, so squashing keeps them on the ground; the picture's
    // top-left corner stays at the dragon's origin.
    float w = _dragon->width(), h = _dragon->height();
    pivoted(_dragon, kBottomCentre);
    _dragon->setPosition(w / 2, h);
    _groundY = h;
    addChild(_dragon);
}

void WelcomeScreenDragons::startAnimation() {
    // A second call would start a second chain working on the same picture.
    if (_animating || !isOnStage()) return;
    build();
    _animating = true;
    breathe();
}

void WelcomeScreenDragons::stopAnimation() {
    // Cleared first, so a callback still to come does nothing.
    _animating = false;
    // Its tweens are in the scope, which stops them on leaving the stage.
    if (_dragon) {
        _dragon->setScaleY(1);
        _dragon->setY(_groundY);
    }
}

void WelcomeScreenDragons::breathe() {
    auto weak = weakAs<WelcomeScreenDragons>();
    tweenTo(_dragon, kBreathFrames, {{ek::Prop::ScaleY, kBreathScale}},
            {.repeat = 1, .yoyo = true, .onComplete = [weak] {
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
    // Crouches for 10 frames, then flies for 30 still squashed and straightens over 10 more: 50
    // frames until the next breath.
    tweenTo(_dragon, kCrouchFrames, {{ek::Prop::ScaleY, kCrouchScale}}, {.onComplete = [weak] {
                auto self = weak.lock();
                if (!self || !self->_animating) return;
                self->tweenTo(self->_dragon, kJumpFrames,
                              {{ek::Prop::Y, self->_groundY - kJumpHeight}},
                              {.ease = ek::Ease::CubicOut, .repeat = 1, .yoyo = true});
                self->tweenTo(self->_dragon, kLandFrames, {{ek::Prop::ScaleY, 1.0f}},
                              {.delay = kLandDelay, .onComplete = [weak] {
                                   if (auto s = weak.lock(); s && s->_animating) s->breathe();
                               }});
            }});
}

}  // namespace emberkin
