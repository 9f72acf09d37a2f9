#include "gameplay/stage2/GamePlayS02L08BlackDragon.h"

#include <vector>

#include "assets/Assets.h"
#include "engine/Runtime.h"
#include "gameplay/stage2/GamePlayS02L08.h"

namespace emberkin {

namespace {
constexpr float kFps = 20;
}

GamePlayS02L08BlackDragon::GamePlayS02L08BlackDragon(GamePlayS02L08* parent, int type, int rotate)
    : _parent(parent), _type(type == 0 ? 0 : 1), _rotate(_type == 1 && rotate == 1 ? 1 : 0) {
    auto body = _type == 0 ? Assets::frames("GamePlay02Atlas", "Dragon_Black_Body_")
                           : Assets::frames("DragonWalkCycleAtlas", "Dragon_Black_Poof_Cut_");
    auto puff = Assets::frames("DragonWalkCycleAtlas", "Black_Smoke_Puff_");

    // Coming out is the going-in backwards in short: its third frame, then its
    // first, then whatever follows the third.
    auto out = body;
    if (out.size() >= 3) {
        out.erase(out.begin() + 2);
        out[0] = body[2];
        out[1] = body[0];
    }
    // The second puff is the first played backwards.
    auto puffBack = puff;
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

    std::weak_ptr<ek::FrameAnimation> weakOut = _dragonBody1, weakIn = _dragonBody2,
                                      weakPuff1 = _firstEffect, weakPuff2 = _secondEffect;
    _firstEffect->addEventListener(ek::events::kComplete, [weakOut, weakPuff1](ek::Event&) {
        auto puff1 = weakPuff1.lock();
        auto bodyOut = weakOut.lock();
        if (!puff1 || !bodyOut) return;
        puff1->setVisible(false);
        bodyOut->setVisible(true);
        replay(bodyOut);
    });
    _dragonBody1->addEventListener(ek::events::kComplete, [this](ek::Event&) {
        // Holds its last frame: the dragon is out.
        _clickAble = true;
    });
    _dragonBody2->addEventListener(ek::events::kComplete, [weakIn, weakPuff2](ek::Event&) {
        auto bodyIn = weakIn.lock();
        auto puff2 = weakPuff2.lock();
        if (!bodyIn || !puff2) return;
        bodyIn->setVisible(false);
        puff2->setVisible(true);
        replay(puff2);
    });
    _secondEffect->addEventListener(ek::events::kComplete, [this](ek::Event&) {
        _secondEffect->setVisible(false);
        if (_parent) _parent->startCount();
    });
}

std::shared_ptr<ek::FrameAnimation> GamePlayS02L08BlackDragon::makePart(
    std::vector<ek::TexturePtr> frames) {
    auto anim = std::make_shared<ek::FrameAnimation>(std::move(frames), kFps);
    anim->setLoop(false);
    anim->stop();
    anim->setVisible(false);
    anim->setPivot(anim->width() / 2, anim->height() / 2);
    ek::rt().animations().add(anim);
    addChild(anim);
    return anim;
}

void GamePlayS02L08BlackDragon::replay(const std::shared_ptr<ek::FrameAnimation>& anim) {
    anim->stop();
    ek::rt().animations().add(anim);
    anim->play();
}

void GamePlayS02L08BlackDragon::dragonSpawn() {
    Assets::getSound("dragonWalkBlackInSound");
    _firstEffect->setVisible(true);
    replay(_firstEffect);
}

void GamePlayS02L08BlackDragon::onClicked() {
    Assets::getSound("dragonWalkBlackOutSound");
    _clickAble = false;
    _dragonBody1->setVisible(false);
    _dragonBody2->setVisible(true);
    replay(_dragonBody2);
}

}  // namespace emberkin
