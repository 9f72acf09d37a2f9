/*
 * Plays a dragon's appearance and disappearance as a chain of four non-looping animations.
 * dragonSpawn starts the first puff, whose end shows the body coming out, whose end in turn makes
 * the dragon tappable. onClicked starts the way back: the body going in, the second puff and last
 * the _onVanished callback. The listeners linking these steps are attached in onEnter, so that has
 * to run before dragonSpawn.
 */
#include "gameplay/stage2/GamePlayS02L08BlackDragon.h"

#include <vector>

#include "assets/Assets.h"
#include "framework/Pictures.h"

namespace emberkin {

namespace {
constexpr float kFps = 20;
}

// Any type but 0 counts as 1, and rotate is kept only for type 1. _rotate is worked out from
// _type, so _type must stay declared before it in the class.
GamePlayS02L08BlackDragon::GamePlayS02L08BlackDragon(int type, int rotate,
                                                     std::function<void()> onVanished)
    : _onVanished(std::move(onVanished)),
      _type(type == 0 ? 0 : 1),
      _rotate(_type == 1 && rotate == 1 ? 1 : 0) {
    auto body = _type == 0 ? Assets::frames("GamePlay02Atlas", "Dragon_Black_Body_")
                           : Assets::frames("DragonWalkCycleAtlas", "Dragon_Black_Poof_Cut_");
    auto puff = Assets::frames("DragonWalkCycleAtlas", "Black_Smoke_Puff_");

    // Coming out is the going-in backwards in short: its third frame, then its
    // first, then whatever follows the third.
    auto out = body;
    // Frames 0, 1, 2, 3 become 2, 0, 3, leaving frame 1 out. A set of fewer than three plays
    // unchanged.
    if (out.size() >= 3) {
        out.erase(out.begin() + 2);
        out[0] = body[2];
        out[1] = body[0];
    }
    // The second puff is the first played backwards.
    auto puffBack = puff;
    // Only the first four are swapped: 0, 1, 2, 3, 4 becomes 3, 2, 1, 0, 4.
    if (puffBack.size() >= 4)
        for (int i = 0; i < 4; ++i) puffBack[i] = puff[3 - i];

    _dragonBody1 = makePart(out);
    _dragonBody2 = makePart(body);
    _firstEffect = makePart(puff);
    _secondEffect = makePart(puffBack);
    if (_rotate == 1) {
        _dragonBody1->setScaleX(-1);
        _dragonBody2->setScaleX(-1);
    }
}

void GamePlayS02L08BlackDragon::onEnter() {
    for (const auto& part : {_dragonBody1, _dragonBody2, _firstEffect, _secondEffect})
        addAnimation(part);
    listen(*_firstEffect, ek::events::kComplete, [this](ek::Event&) {
        _firstEffect->setVisible(false);
        _dragonBody1->setVisible(true);
        replay(_dragonBody1);
    });
    listen(*_dragonBody1, ek::events::kComplete, [this](ek::Event&) {
        // Holds its last frame: the dragon is out.
        _clickAble = true;
    });
    listen(*_dragonBody2, ek::events::kComplete, [this](ek::Event&) {
        _dragonBody2->setVisible(false);
        _secondEffect->setVisible(true);
        replay(_secondEffect);
    });
    listen(*_secondEffect, ek::events::kComplete, [this](ek::Event&) {
        _secondEffect->setVisible(false);
        if (_onVanished) _onVanished();
    });
}

std::shared_ptr<ek::FrameAnimation> GamePlayS02L08BlackDragon::makePart(
    std::vector<ek::TexturePtr> frames) {
    auto anim = std::make_shared<ek::FrameAnimation>(std::move(frames), kFps);
    // The chain moves on at the end of a single run, so no part may loop.
    anim->setLoop(false);
    anim->stop();
    anim->setVisible(false);
    pivoted(anim, kCentre);
    addChild(anim);
    return anim;
}

void GamePlayS02L08BlackDragon::replay(const std::shared_ptr<ek::FrameAnimation>& anim) {
    // The parts are reused each time the dragon comes out, so this one may already have run to its
    // end.
    anim->stop();
    playAnimation(anim);
}

void GamePlayS02L08BlackDragon::dragonSpawn() {
    Assets::getSound("dragonWalkBlackInSound");
    _firstEffect->setVisible(true);
    replay(_firstEffect);
}

void GamePlayS02L08BlackDragon::onClicked() {
    Assets::getSound("dragonWalkBlackOutSound");
    // Cleared at once so that a second tap is refused while the dragon goes in. The check of
    // clickAble() is left to the caller.
    _clickAble = false;
    _dragonBody1->setVisible(false);
    _dragonBody2->setVisible(true);
    replay(_dragonBody2);
}

}  // namespace emberkin
