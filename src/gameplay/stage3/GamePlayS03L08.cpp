/*
 * Runs nineteen rounds of tap, jump and meal. placeFish() sets _side to the fish's stump, a tap
 * there sets it to Nothing and calls moveDragon(), and the end of the fish clip calls onMealEnd(),
 * which places the next fish or ends the level. placeFish() also puts the leaving smoke where the
 * dragon stands, ready for the next jump.
 */
#include "gameplay/stage3/GamePlayS03L08.h"

#include "framework/TimerClass.h"

namespace emberkin {

namespace {
constexpr GamePlayS03L08::Stump kStumps[3] = {
    GamePlayS03L08::Stump::Left, GamePlayS03L08::Stump::Center, GamePlayS03L08::Stump::Right};
constexpr float kBaseY = 710;
constexpr float kStandY = 630;
constexpr float kSmokeY = 640;
}  // namespace

const char* GamePlayS03L08::stumpName(Stump stump) {
    switch (stump) {
        case Stump::Left:
            return "Left";
        case Stump::Center:
            return "Center";
        case Stump::Right:
            return "Right";
        case Stump::Nothing:
            break;
    }
    return "nothing";
}

float GamePlayS03L08::stumpX(Stump stump) {
    if (stump == Stump::Left) return 440;
    if (stump == Stump::Right) return 840;
    return 640;
}

// The exact compare with 640 works because onMealEnd() passes an x that was set from stumpX(),
// which gives 440, 640 or 840.
GamePlayS03L08::Stump GamePlayS03L08::stumpAt(float x) {
    return x < 640 ? Stump::Left : (x > 640 ? Stump::Right : Stump::Center);
}

std::shared_ptr<ek::Image> GamePlayS03L08::base(Stump stump) const {
    // For Nothing the name is TreeBase_nothing, which none of the bases has, so the result is
    // null.
    return std::dynamic_pointer_cast<ek::Image>(
        getChildByName(std::string("TreeBase_") + stumpName(stump)));
}

void GamePlayS03L08::startGame() {
    addTimerCounter();
    for (Stump stump : kStumps) {
        _treeBase = makeImage("Tree_Base", stumpX(stump), kBaseY, {0.5f, 1});
        _treeBase->setName(std::string("TreeBase_") + stumpName(stump));
        listen(*_treeBase, ek::events::kTouch, [this, stump](ek::Event& e) {
            auto& te = static_cast<ek::TouchEvent&>(e);
            if (te.phase() != ek::TouchPhase::Began || ended()) return;
            if (stump != _side) return;
            // Cleared before the jump, so further taps are ignored until placeFish() sets a stump
            // again.
            _side = Stump::Nothing;
            moveDragon(stump);
        });
        addChild(_treeBase);
    }

    const Stump start = kStumps[randomInt(3)];
    _dragonBlack = makeAnimation("Dragon_Black_Front_", 2, true, false);
    _dragonBlack->setName("DragonBlack");
    pivoted(_dragonBlack, kBottomCentre);
    _dragonBlack->setPosition(stumpX(start), kStandY);
    addChild(_dragonBlack);

    _firstEffect = makeAnimation("Black_Smoke_Puff_", 20, false, false);
    // A separate clip, because the loop below reorders it from _firstEffect: frames 0 to 3 become
    // 3, 2, 1, 0. Read from itself, frame 2 would get the already replaced frame 1.
    _secondEffect = makeAnimation("Black_Smoke_Puff_", 20, false, false);
    // Leaving: the puff gathers in before it blows away.
    for (int i = 0; i < 4 && i < _secondEffect->numFrames(); ++i)
        _secondEffect->setFrameTexture(i, _firstEffect->getFrameTexture(3 - i));
    for (const auto& smoke : {_firstEffect, _secondEffect}) {
        pivoted(smoke, kBottomCentre);
        smoke->setVisible(false);
        // A strong pointer in the smoke's own listener would keep the smoke alive.
        std::weak_ptr<ek::FrameAnimation> weak = smoke;
        smoke->addEventListener(ek::events::kComplete, [weak](ek::Event&) {
            if (auto s = weak.lock()) {
                s->stop();
                s->setVisible(false);
            }
        });
        addChild(smoke);
    }

    _fish = makeAnimation("Fish_", 1, false, false);
    _fish->setName("Fish");
    pivoted(_fish, kBottomCentre);
    listen(*_fish, ek::events::kComplete, [this](ek::Event&) { onMealEnd(); });
    addChild(_fish);
    placeFish(start);
}

void GamePlayS03L08::placeFish(Stump dragonStump) {
    _secondEffect->setPosition(stumpX(dragonStump), kSmokeY);
    // dragonStump must be a real stump: leaving it out then fills exactly these two places.
    Stump others[2];
    int n = 0;
    for (Stump s : kStumps)
        if (dragonStump != s) others[n++] = s;
    _side = others[randomInt(2)];
    _fish->setPosition(stumpX(_side), kStandY);
}

void GamePlayS03L08::moveDragon(Stump stump) {
    playSound("dragonWalkBlackSound");
    _firstEffect->setPosition(stumpX(stump), kSmokeY);
    for (const auto& smoke : {_firstEffect, _secondEffect}) {
        smoke->stop();
        smoke->setVisible(true);
        playAnimation(smoke);
    }
    // The jump is immediate; the smoke at both stumps covers it.
    _dragonBlack->setX(stumpX(stump));
    playAnimation(_dragonBlack);
    playAnimation(_fish);
}

void GamePlayS03L08::onMealEnd() {
    ++_currentEat;
    if (_currentEat < _totalEat) {
        _dragonBlack->stop();
        _fish->stop();
        // Both rates rise by 1 after each of the first 18 meals; the nineteenth ends the level
        // instead.
        _dragonBlack->setFps(_dragonBlack->fps() + 1);
        _fish->setFps(_fish->fps() + 1);
        // The dragon has moved to the fish's stump, so the fish's x tells where the dragon stands.
        placeFish(stumpAt(_fish->x()));
        return;
    }
    _fish->setVisible(false);
    _fish->stop();
    _dragonBlack->stop();
    _timer->stopTimer();
    endLevel({.complete = true});
}

}  // namespace emberkin
