#include "gameplay/stage3/GamePlayS03L08.h"

#include "framework/TimerClass.h"

namespace emberkin {

namespace {
const char* const kStumps[3] = {"Left", "Center", "Right"};
constexpr float kBaseY = 710;
constexpr float kStandY = 630;
constexpr float kSmokeY = 640;

void bottomCentre(ek::Image& img) {
    img.setPivot(img.width() / 2, img.height());
}
}  // namespace

float GamePlayS03L08::stumpX(const std::string& stump) {
    if (stump == "Left") return 440;
    if (stump == "Right") return 840;
    return 640;
}

std::shared_ptr<ek::Image> GamePlayS03L08::base(const std::string& stump) const {
    return std::dynamic_pointer_cast<ek::Image>(getChildByName("TreeBase_" + stump));
}

void GamePlayS03L08::startGame() {
    addTimerCounter();
    for (const char* stump : kStumps) {
        _treeBase = makeImage("Tree_Base", stumpX(stump), kBaseY);
        bottomCentre(*_treeBase);
        _treeBase->setName(std::string("TreeBase_") + stump);
        const std::string name = stump;
        _treeBase->addEventListener(ek::events::kTouch, [this, name](ek::Event& e) {
            auto& te = static_cast<ek::TouchEvent&>(e);
            if (te.phase() != ek::TouchPhase::Began || ended()) return;
            if (name != _side) return;
            _side = "nothing";
            moveDragon(name);
        });
        addChild(_treeBase);
    }

    const std::string start = kStumps[randomInt(3)];
    _dragonBlack = makeAnimation("Dragon_Black_Front_", 2, true, false);
    bottomCentre(*_dragonBlack);
    _dragonBlack->setPosition(stumpX(start), kStandY);
    addChild(_dragonBlack);

    _firstEffect = makeAnimation("Black_Smoke_Puff_", 20, false, false);
    _secondEffect = makeAnimation("Black_Smoke_Puff_", 20, false, false);
    // Leaving: the puff gathers in before it blows away.
    for (int i = 0; i < 4 && i < _secondEffect->numFrames(); ++i)
        _secondEffect->setFrameTexture(i, _firstEffect->getFrameTexture(3 - i));
    for (const auto& smoke : {_firstEffect, _secondEffect}) {
        bottomCentre(*smoke);
        smoke->setVisible(false);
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
    bottomCentre(*_fish);
    _fish->addEventListener(ek::events::kComplete, [this](ek::Event&) { onMealEnd(); });
    addChild(_fish);
    placeFish(start);
}

void GamePlayS03L08::onFirstTouch(ek::TouchEvent&) {
    _timer->startTimer();
}

void GamePlayS03L08::placeFish(const std::string& dragonStump) {
    _secondEffect->setPosition(stumpX(dragonStump), kSmokeY);
    const char* others[2];
    int n = 0;
    for (const char* s : kStumps)
        if (dragonStump != s) others[n++] = s;
    _side = others[randomInt(2)];
    _fish->setPosition(stumpX(_side), kStandY);
}

void GamePlayS03L08::moveDragon(const std::string& stump) {
    playSound("dragonWalkBlackSound");
    _firstEffect->setPosition(stumpX(stump), kSmokeY);
    for (const auto& smoke : {_firstEffect, _secondEffect}) {
        smoke->stop();
        smoke->setVisible(true);
        playAnimation(smoke);
    }
    _dragonBlack->setX(stumpX(stump));
    playAnimation(_dragonBlack);
    playAnimation(_fish);
}

void GamePlayS03L08::onMealEnd() {
    ++_currentEat;
    if (_currentEat < _totalEat) {
        _dragonBlack->stop();
        _fish->stop();
        _dragonBlack->setFps(_dragonBlack->fps() + 1);
        _fish->setFps(_fish->fps() + 1);
        const float x = _fish->x();
        placeFish(x < 640 ? "Left" : (x > 640 ? "Right" : "Center"));
        return;
    }
    _fish->setVisible(false);
    _fish->stop();
    _dragonBlack->stop();
    _timer->stopTimer();
    endLevel(_timer->countTimer(), true, true);
}

}  // namespace emberkin
