#include "gameplay/stage3/GamePlayS03L02DragonRed.h"

#include "assets/Assets.h"
#include "engine/Runtime.h"
#include "framework/DragonParts.h"
#include "gameplay/stage3/GamePlayS03L02.h"

namespace emberkin {

namespace {
const char* const kAtlas = "GamePlay03Atlas";
}

GamePlayS03L02DragonRed::GamePlayS03L02DragonRed(GamePlayS03L02* parent) : _parent(parent) {
    addEventListener(ek::events::kAddedToStage, [this](ek::Event& e) {
        if (e.target() == this) onAdded();
    });
    addEventListener(ek::events::kRemovedFromStage, [this](ek::Event& e) {
        if (e.target() == this) ek::tweens().killTweensOfTree(this);
    });
}

GamePlayS03L02DragonRed::~GamePlayS03L02DragonRed() = default;

std::shared_ptr<ek::FrameAnimation> GamePlayS03L02DragonRed::makeWing(const char* prefix) {
    return makeDragonWing(Assets::frames(kAtlas, prefix));
}

void GamePlayS03L02DragonRed::onAdded() {
    if (_built) return;
    _built = true;
    _dragonRed = makeBreathingDragon(Assets::frame(kAtlas, "Dragon_Red_Base"),
                                     Assets::frames(kAtlas, "Dragon_Breath_"));
    _dragonRed->setPivot(_dragonRed->width() / 2, _dragonRed->height());
    _dragonRed->setScale(kRestScale);

    _dragonWingLeft = makeWing("Dragon_Red_Wing_Left_");
    _dragonWingLeft->setPosition(35, -99);
    _dragonWingRight = makeWing("Dragon_Red_Wing_Right_");
    _dragonWingRight->setPosition(-70, -95);

    _dragonFireMouth = makeFireMouth(Assets::frame(kAtlas, "FireBreath_BreatheIn_Charging"));
    _dragonFireMouth->setScale(kRestScale);

    addChild(_dragonWingLeft);
    addChild(_dragonRed);
    addChild(_dragonWingRight);
    addChild(_dragonFireMouth);

    ek::tweens().to(_dragonRed, 30, {{ek::Prop::ScaleY, 0.58f}},
                    {.repeat = -1, .yoyo = true, .owner = weakAs<ek::DisplayObject>()});
}

void GamePlayS03L02DragonRed::prepareShot() {
    if (!_built) return;
    auto owner = weakAs<ek::DisplayObject>();
    _dragonWingLeft->setVisible(false);
    _dragonWingRight->setVisible(false);
    _dragonRed->setCurrentFrame(1);
    _dragonRed->pause();
    ek::tweens().to(_dragonRed, 30,
                    {{ek::Prop::ScaleX, kShotScale}, {ek::Prop::ScaleY, kShotScale}},
                    {.owner = owner, .onComplete = [this] { blow(); }});
    _dragonFireMouth->setVisible(true);
    _dragonFireMouth->setAlpha(0.1f);
    ek::tweens().to(_dragonFireMouth, 30,
                    {{ek::Prop::ScaleX, kShotScale}, {ek::Prop::ScaleY, kShotScale}},
                    {.owner = owner});
    ek::tweens().to(_dragonFireMouth, 15, {{ek::Prop::Alpha, 1}},
                    {.repeat = -1, .yoyo = true, .owner = owner});
}

void GamePlayS03L02DragonRed::blow() {
    auto owner = weakAs<ek::DisplayObject>();
    Assets::getSound("fireWhoosh12Sound");
    _dragonRed->setCurrentFrame(2);
    _dragonRed->pause();
    _dragonFireMouth->setVisible(false);
    ek::tweens().killTweensOf(_dragonFireMouth.get());
    ek::tweens().to(_dragonRed, 30,
                    {{ek::Prop::ScaleX, kRestScale}, {ek::Prop::ScaleY, kRestScale}},
                    {.ease = ek::Ease::CubicIn, .owner = owner, .onComplete = [this] {
                         _dragonRed->stop();
                         _dragonWingLeft->setVisible(true);
                         _dragonWingRight->setVisible(true);
                     }});
    ek::tweens().to(_dragonFireMouth, 30,
                    {{ek::Prop::ScaleX, kRestScale}, {ek::Prop::ScaleY, kRestScale}},
                    {.ease = ek::Ease::CubicIn, .owner = owner});
    if (_parent) _parent->launchFireBall();
}

}  // namespace emberkin
