/*
 * A bush is a dragon image parked at a hidden spot with a stopped leaf clip in front of it.
 * showDragon and hideDragon slide the image between that spot and its peek point, while openBushes
 * plays the leaves, puts the bush's colour to the callback given at construction and picks sound
 * and hop by the answer. After that _bushClickable blocks further openings until closeBushes is
 * called.
 */
#include "gameplay/stage3/GamePlayS03L09Bushes.h"

#include "assets/Assets.h"
#include "engine/Tween.h"
#include "framework/Pictures.h"

namespace emberkin {

namespace {
constexpr const char* kAtlas = "GamePlay03Atlas";
constexpr float kJump = 90;
}  // namespace

// Dividing by the current scale gives the unscaled width, so a scale already set does not affect
// the result. A width of 300 gives 150 / 300 = 0.5; at 150 or less the factor stays 1, so nothing
// is enlarged.
float GamePlayS03L09Bushes::fitScale(const ek::Image& dragon) {
    const float w = dragon.width() / dragon.scaleX();
    return w > kDragonBox ? kDragonBox / w : 1.0f;
}

const char* colorName(DragonColor color) {
    switch (color) {
        case DragonColor::Red:
            return "Red";
        case DragonColor::Blue:
            return "Blue";
        case DragonColor::Green:
            return "Green";
        case DragonColor::Brown:
            return "Brown";
        case DragonColor::Black:
            return "Black";
        case DragonColor::Empty:
            break;
    }
    return "Empty";
}

std::string GamePlayS03L09Bushes::dragonFrame(DragonColor color) {
    switch (color) {
        case DragonColor::Red:
            return "Dragon_Red_Jump_Cut_0001";
        case DragonColor::Blue:
            return "Dragon_Blue_Slide_Cut_0001";
        case DragonColor::Green:
            return "Dragon_Green_Loop_Cut_0001";
        case DragonColor::Brown:
            return "Dragon_Brown_Burrow_Cut_0001";
        case DragonColor::Black:
            return "Dragon_Black_Poof_Cut_0001";
        case DragonColor::Empty:
            break;
    }
    return {};
}

ek::Point GamePlayS03L09Bushes::peekPosition(DragonColor color) {
    if (color == DragonColor::Green) return {250, 170};
    if (color == DragonColor::Brown) return {210, 190};
    if (color == DragonColor::Black) return {220, 190};
    return {230, 180};
}

GamePlayS03L09Bushes::GamePlayS03L09Bushes(DragonColor color,
                                           std::function<bool(DragonColor)> check)
    : _check(std::move(check)), _color(color) {
    setName(std::string("bush_") + colorName(_color));
    const std::string frame = dragonFrame(_color);
    // Added before the leaves so that they draw over it. Empty gives no frame and leaves
    // _dragonBody null, which the methods below test for.
    if (!frame.empty()) {
        _dragonBody = std::make_shared<ek::Image>(Assets::frame(kAtlas, frame));
        pivoted(_dragonBody, kBottomCentre);
        _dragonBody->setScale(fitScale(*_dragonBody));
        _dragonBody->setPosition(kHiddenX, kHiddenY);
        addChild(_dragonBody);
    }
    _bush = std::make_shared<ek::FrameAnimation>(Assets::frames(kAtlas, "Green_Bush_"), 15);
    _bush->setName("Bush");
    _bush->setLoop(false);
    _bush->stop();
    addChild(_bush);
}

void GamePlayS03L09Bushes::onEnter() {
    addAnimation(_bush);
}

GamePlayS03L09Bushes::~GamePlayS03L09Bushes() = default;

void GamePlayS03L09Bushes::showDragon(float frames) {
    if (!_dragonBody) return;
    const ek::Point p = peekPosition(_color);
    tweenTo(_dragonBody, frames, {{ek::Prop::X, p.x}, {ek::Prop::Y, p.y}});
}

void GamePlayS03L09Bushes::hideDragon(float frames) {
    if (!_dragonBody) return;
    tweenTo(_dragonBody, frames, {{ek::Prop::X, kHiddenX}, {ek::Prop::Y, kHiddenY}});
}

void GamePlayS03L09Bushes::openBushes() {
    if (!_bushClickable) return;
    // Cleared before the callback runs, so a repeated call cannot ask or sound twice.
    _bushClickable = false;
    _bush->play();
    if (_check && _check(_color)) {
        Assets::getSound("magicalSweepSound");
        // A hop up and back after a delay of 15 frames: from y 180 to 90, then down to 180 again.
        if (_dragonBody)
            tweenTo(_dragonBody, 15, {{ek::Prop::Y, _dragonBody->y() - kJump}},
                    {.ease = ek::Ease::CubicOut, .delay = 15, .repeat = 1, .yoyo = true});
    } else {
        Assets::getSound("wrongChoiceSound");
    }
}

// Leaves the dragon where it is; hideDragon is what moves it back.
void GamePlayS03L09Bushes::closeBushes() {
    _bush->stop();
    _bushClickable = true;
}

}  // namespace emberkin
