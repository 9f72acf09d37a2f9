#include "gameplay/stage3/GamePlayS03L09Bushes.h"

#include "assets/Assets.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "gameplay/stage3/GamePlayS03L09.h"

namespace emberkin {

namespace {
constexpr const char* kAtlas = "GamePlay03Atlas";
constexpr float kJump = 90;
}  // namespace

float GamePlayS03L09Bushes::fitScale(const ek::Image& dragon) {
    const float w = dragon.width() / dragon.scaleX();
    return w > kDragonBox ? kDragonBox / w : 1.0f;
}

std::string GamePlayS03L09Bushes::dragonFrame(const std::string& color) {
    if (color == "Red") return "Dragon_Red_Jump_Cut_0001";
    if (color == "Blue") return "Dragon_Blue_Slide_Cut_0001";
    if (color == "Green") return "Dragon_Green_Loop_Cut_0001";
    if (color == "Brown") return "Dragon_Brown_Burrow_Cut_0001";
    if (color == "Black") return "Dragon_Black_Poof_Cut_0001";
    return {};
}

ek::Point GamePlayS03L09Bushes::peekPosition(const std::string& color) {
    if (color == "Green") return {250, 170};
    if (color == "Brown") return {210, 190};
    if (color == "Black") return {220, 190};
    return {230, 180};
}

GamePlayS03L09Bushes::GamePlayS03L09Bushes(GamePlayS03L09* parent, std::string color)
    : _parent(parent), _color(std::move(color)) {
    setName("bush_" + _color);
    const std::string frame = dragonFrame(_color);
    if (!frame.empty()) {
        _dragonBody = std::make_shared<ek::Image>(Assets::frame(kAtlas, frame));
        _dragonBody->setPivot(_dragonBody->width() / 2, _dragonBody->height());
        _dragonBody->setScale(fitScale(*_dragonBody));
        _dragonBody->setPosition(kHiddenX, kHiddenY);
        addChild(_dragonBody);
    }
    _bush = std::make_shared<ek::FrameAnimation>(Assets::frames(kAtlas, "Green_Bush_"), 15);
    _bush->setLoop(false);
    _bush->stop();
    ek::rt().animations().add(_bush);
    addChild(_bush);
    addEventListener(ek::events::kRemovedFromStage, [this](ek::Event&) {
        if (_dragonBody) ek::tweens().killTweensOf(_dragonBody.get());
    });
}

GamePlayS03L09Bushes::~GamePlayS03L09Bushes() = default;

void GamePlayS03L09Bushes::showDragon(float frames) {
    if (!_dragonBody) return;
    const ek::Point p = peekPosition(_color);
    ek::tweens().to(_dragonBody, frames, {{ek::Prop::X, p.x}, {ek::Prop::Y, p.y}},
                    {.owner = weakAs<ek::DisplayObject>()});
}

void GamePlayS03L09Bushes::hideDragon(float frames) {
    if (!_dragonBody) return;
    ek::tweens().to(_dragonBody, frames, {{ek::Prop::X, kHiddenX}, {ek::Prop::Y, kHiddenY}},
                    {.owner = weakAs<ek::DisplayObject>()});
}

void GamePlayS03L09Bushes::openBushes() {
    if (!_bushClickable) return;
    _bushClickable = false;
    _bush->play();
    if (_parent && _parent->checkDragon(_color)) {
        Assets::getSound("magicalSweepSound");
        if (_dragonBody)
            ek::tweens().to(_dragonBody, 15, {{ek::Prop::Y, _dragonBody->y() - kJump}},
                            {.ease = ek::Ease::CubicOut,
                             .delay = 15,
                             .repeat = 1,
                             .yoyo = true,
                             .owner = weakAs<ek::DisplayObject>()});
    } else {
        Assets::getSound("wrongChoiceSound");
    }
}

void GamePlayS03L09Bushes::closeBushes() {
    _bush->stop();
    _bushClickable = true;
}

}  // namespace emberkin
