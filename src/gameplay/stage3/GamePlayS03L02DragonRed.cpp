/*
 * Assembles a dragon from a body, two wings and a mouth glow, lets the body breathe, and plays a
 * shot on request. prepareShot() hides the wings and swells body and glow together; the end of the
 * body's tween calls blow(). That shrinks both parts again, runs the owner's callback and brings
 * the wings back once the body is at rest.
 */
#include "gameplay/stage3/GamePlayS03L02DragonRed.h"

#include "assets/Assets.h"
#include "engine/Runtime.h"
#include "framework/DragonParts.h"
#include "framework/Pictures.h"

namespace emberkin {

namespace {
const char* const kAtlas = "GamePlay03Atlas";
}

GamePlayS03L02DragonRed::GamePlayS03L02DragonRed(std::function<void()> onBlow)
    : _onBlow(std::move(onBlow)) {}

GamePlayS03L02DragonRed::~GamePlayS03L02DragonRed() = default;

std::shared_ptr<ek::FrameAnimation> GamePlayS03L02DragonRed::makeWing(const char* prefix) {
    return makeDragonWing(Assets::frames(kAtlas, prefix));
}

void GamePlayS03L02DragonRed::onBuild() {
    _dragonRed = makeBreathingDragon(Assets::frame(kAtlas, "Dragon_Red_Base"),
                                     Assets::frames(kAtlas, "Dragon_Breath_"));
    _dragonRed->setName("DragonBody");
    pivoted(_dragonRed, kBottomCentre);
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
}

void GamePlayS03L02DragonRed::onEnter() {
    // Squashes the body from 0.6 to 0.58 in 30 frames and back, without end; the bottom-centre
    // pivot keeps the feet in place.
    tweenTo(_dragonRed, 30, {{ek::Prop::ScaleY, 0.58f}}, {.repeat = -1, .yoyo = true});
}

void GamePlayS03L02DragonRed::prepareShot() {
    // All four parts are made in onBuild(), so the body stands for the wings and the glow here as
    // well.
    if (!_dragonRed) return;  // not on the stage yet
    _dragonWingLeft->setVisible(false);
    _dragonWingRight->setVisible(false);
    _dragonRed->setCurrentFrame(1);
    _dragonRed->pause();
    tweenTo(_dragonRed, 30, {{ek::Prop::ScaleX, kShotScale}, {ek::Prop::ScaleY, kShotScale}},
            {.onComplete = [this] { blow(); }});
    _dragonFireMouth->setVisible(true);
    _dragonFireMouth->setAlpha(0.1f);
    tweenTo(_dragonFireMouth, 30, {{ek::Prop::ScaleX, kShotScale}, {ek::Prop::ScaleY, kShotScale}});
    // This blink has no end of its own; blow() has to kill it.
    tweenTo(_dragonFireMouth, 15, {{ek::Prop::Alpha, 1}}, {.repeat = -1, .yoyo = true});
}

void GamePlayS03L02DragonRed::blow() {
    Assets::getSound("fireWhoosh12Sound");
    _dragonRed->setCurrentFrame(2);
    _dragonRed->pause();
    _dragonFireMouth->setVisible(false);
    // Must stay ahead of the glow's scale tween below, which it would otherwise kill along with
    // the blink.
    ek::tweens().killTweensOf(_dragonFireMouth.get());
    tweenTo(_dragonRed, 30, {{ek::Prop::ScaleX, kRestScale}, {ek::Prop::ScaleY, kRestScale}},
            {.ease = ek::Ease::CubicIn, .onComplete = [this] {
                 _dragonRed->stop();
                 _dragonWingLeft->setVisible(true);
                 _dragonWingRight->setVisible(true);
             }});
    tweenTo(_dragonFireMouth, 30, {{ek::Prop::ScaleX, kRestScale}, {ek::Prop::ScaleY, kRestScale}},
            {.ease = ek::Ease::CubicIn});
    // Called as the shrink starts, so the owner hears of the shot 30 frames before the wings
    // return.
    if (_onBlow) _onBlow();
}

}  // namespace emberkin
