/*
 * Lays out a grid of random eggs and counts the taps that remove them. A tap goes from the egg's
 * listener to onEggTouched, which ends the level once the count reaches the number of eggs placed,
 * and leaves a puff of smoke where the egg was.
 */
#include "gameplay/stage1/GamePlayS01L01.h"

#include "framework/Pictures.h"
#include "framework/TimerClass.h"

namespace emberkin {

namespace {
const char* const kEggFrames[5] = {"Egg_Black", "Egg_Blue", "Egg_Brown", "Egg_Green", "Egg_Red"};
}

void GamePlayS01L01::startGame() {
    addTimerCounter();
    for (unsigned c = 0; c < _eggColumn; ++c) {
        for (unsigned r = 0; r < _eggdRow; ++r) {
            // The last egg (c = 7, r = 3) lands at 955, 540.
            auto egg = makeImage(kEggFrames[randomInt(5)], 100.0f * c + 255, 120.0f * r + 180);
            egg->setScale(1.2f);
            std::weak_ptr<ek::Image> weakEgg = egg;
            listen(*egg, ek::events::kTouch, [this, weakEgg](ek::Event& e) {
                auto& te = static_cast<ek::TouchEvent&>(e);
                auto touched = weakEgg.lock();
                // A removed egg no longer has this parent, so it cannot count twice.
                if (touched && te.phase() == ek::TouchPhase::Began && touched->parent() == this)
                    onEggTouched(touched);
            });
            addChild(egg);
            ++_totalPoints;
        }
    }
}

void GamePlayS01L01::onEggTouched(const std::shared_ptr<ek::Image>& egg) {
    ++_currentPoints;
    if (_currentPoints == _totalPoints) {
        _timer->stopTimer();
        endLevel({.complete = true});
    }
    playSound("popSound");
    _smoke = makeAnimation("Smoke_Puff_", 15, false, true);
    pivoted(_smoke, kCentre);
    _smoke->setPosition(egg->x() + egg->width() / 2, egg->y() + egg->height() / 2);
    // Weak because the listener belongs to the smoke itself. The next tap overwrites _smoke, while
    // earlier puffs live on as children.
    std::weak_ptr<ek::FrameAnimation> weakSmoke = _smoke;
    _smoke->addEventListener(ek::events::kComplete, [weakSmoke](ek::Event&) {
        if (auto s = weakSmoke.lock()) s->removeFromParent();
    });
    addChild(_smoke);
    removeChild(egg.get());
}

}  // namespace emberkin
