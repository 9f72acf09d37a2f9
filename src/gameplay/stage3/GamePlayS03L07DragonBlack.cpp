/*
 * Plays a move as a chain of four one-shot clips, the complete event of one hiding it and starting
 * the next. dragonHide() starts _dragonMC, _firstEffect follows, _onHidden lets the owner move the
 * container, then _secondEffect and _dragonMC2 play at the new place. _dragonClicked is true while
 * the dragon is ready and false for the whole chain, so a move can't be started twice.
 */
#include "gameplay/stage3/GamePlayS03L07DragonBlack.h"

#include "assets/Assets.h"
#include "framework/Pictures.h"

namespace emberkin {

namespace {
constexpr float kClipFps = 60;

std::shared_ptr<ek::FrameAnimation> makeClip(std::vector<ek::TexturePtr> frames) {
    auto clip = std::make_shared<ek::FrameAnimation>(std::move(frames), kClipFps);
    clip->setLoop(false);
    clip->stop();
    pivoted(clip, kCentre);
    return clip;
}
}  // namespace

GamePlayS03L07DragonBlack::GamePlayS03L07DragonBlack(std::function<void()> onHidden)
    : _onHidden(std::move(onHidden)) {
    const auto poof = Assets::frames("GamePlay03Atlas", "Dragon_Black_Poof_Cut_");
    const auto smoke = Assets::frames("GamePlay03Atlas", "Black_Smoke_Puff_");

    _dragonMC = makeClip(poof);
    _dragonMC->setName("DragonMC");
    // Reappearing: from nothing back to the whole dragon.
    _dragonMC2 = makeClip(poof);
    // With three frames the clip shows frame 2, then frame 0. Shorter sets are left as they are,
    // as poof[2] wouldn't exist.
    if (poof.size() >= 3) {
        _dragonMC2->removeFrameAt(2);
        _dragonMC2->setFrameTexture(0, poof[2]);
        _dragonMC2->setFrameTexture(1, poof[0]);
    }
    // Smoke closing in: the puff played backwards over its first four frames.
    _firstEffect = makeClip(smoke);
    // Frames 0 to 3 take 3, 2, 1, 0, read from the list and not from the clip, so no replaced
    // frame is read back.
    if (smoke.size() >= 4)
        for (int i = 0; i < 4; ++i) _firstEffect->setFrameTexture(i, smoke[3 - i]);
    _secondEffect = makeClip(smoke);

    _firstEffect->setVisible(false);
    _secondEffect->setVisible(false);
    _dragonMC2->setVisible(false);
    addChild(_dragonMC);
    addChild(_firstEffect);
    addChild(_secondEffect);
    addChild(_dragonMC2);
    _dragonClicked = true;
}

void GamePlayS03L07DragonBlack::onEnter() {
    for (const auto& clip : {_dragonMC, _dragonMC2, _firstEffect, _secondEffect})
        addAnimation(clip);
    listen(*_dragonMC, ek::events::kComplete, [this](ek::Event&) {
        rewind(*_dragonMC);
        showFromStart(*_firstEffect);
    });
    listen(*_firstEffect, ek::events::kComplete, [this](ek::Event&) {
        rewind(*_firstEffect);
        // Both dragon clips are hidden here, so the jump isn't seen, and the smoke that follows
        // appears where the container now stands.
        if (_onHidden) _onHidden();
        showFromStart(*_secondEffect);
    });
    listen(*_secondEffect, ek::events::kComplete, [this](ek::Event&) {
        rewind(*_secondEffect);
        showFromStart(*_dragonMC2);
    });
    listen(*_dragonMC2, ek::events::kComplete, [this](ek::Event&) {
        rewind(*_dragonMC2);
        _dragonMC->setCurrentFrame(0);
        _dragonMC->pause();
        _dragonMC->setVisible(true);
        _dragonClicked = true;
    });
}

void GamePlayS03L07DragonBlack::rewind(ek::FrameAnimation& clip) {
    clip.setCurrentFrame(0);
    clip.pause();
    clip.setVisible(false);
}

void GamePlayS03L07DragonBlack::showFromStart(ek::FrameAnimation& clip) {
    clip.setCurrentFrame(0);
    clip.setVisible(true);
    clip.play();
}

void GamePlayS03L07DragonBlack::dragonHide() {
    if (!_dragonClicked) return;
    Assets::getSound("dragonWalkBlackSound");
    _dragonClicked = false;
    _dragonMC->play();
}

void GamePlayS03L07DragonBlack::toRight() {
    if (!_dragonReverse) return;
    _dragonReverse = false;
    setScaleX(1);
}

// Mirrors the container and so all four clips; a call for the side already faced does nothing.
void GamePlayS03L07DragonBlack::toLeft() {
    if (_dragonReverse) return;
    _dragonReverse = true;
    setScaleX(-1);
}

}  // namespace emberkin
