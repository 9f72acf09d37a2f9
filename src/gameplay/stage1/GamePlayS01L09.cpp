/*
 * Runs a reaction test: five eggs follow their own hatching schedules, and the first to finish
 * calls startTime, which bars the others and starts the clock. The first tap then settles the run,
 * stopping all schedules whether it wins or fails.
 */
#include "gameplay/stage1/GamePlayS01L09.h"

#include "framework/TimerClass.h"

namespace emberkin {

void GamePlayS01L09::startGame() {
    addTimerCounter();
    _timer->setText("WATCH IT!");
    for (std::size_t i = 0; i < _eggsARRAY.size(); ++i) {
        auto egg = std::make_shared<GamePlayS01L09Eggs>(
            GamePlayS01L09Eggs::Links{.mayHatch = [this] { return !_cracked; },
                                      .onHatch = [this] { startTime(); }},
            _eggsARRAY[i]);
        egg->setName(_eggsARRAY[i]);
        egg->setPosition(150.0f * float(i) + 350, 420);
        std::weak_ptr<GamePlayS01L09Eggs> weakEgg = egg;
        listen(*egg, ek::events::kTouch, [this, weakEgg](ek::Event& e) {
            // Acting on Began takes the reaction time at the press, not at the release.
            if (static_cast<ek::TouchEvent&>(e).phase() != ek::TouchPhase::Began) return;
            if (auto tapped = weakEgg.lock()) onEggTapped(*tapped);
        });
        // On the stage first: the schedule runs in the egg's own scope.
        addChild(egg);
        egg->startHatch();
    }
}

void GamePlayS01L09::startTime() {
    // From here on mayHatch answers false to the other eggs.
    _cracked = true;
    _timer->startTimer();
}

GamePlayS01L09Eggs* GamePlayS01L09::eggAt(int i) const {
    if (i < 0 || i >= int(_eggsARRAY.size())) return nullptr;
    // A missing child gives null as well. The pointer does not own the egg, which must stay alive
    // while it is used.
    return dynamic_cast<GamePlayS01L09Eggs*>(getChildByName(_eggsARRAY[std::size_t(i)]).get());
}

void GamePlayS01L09::stopAllDelays() {
    for (int i = 0; i < int(_eggsARRAY.size()); ++i)
        if (auto* egg = eggAt(i)) egg->stopTimer();
}

void GamePlayS01L09::onEggTapped(GamePlayS01L09Eggs& egg) {
    // The run is decided by the first tap; the eggs take no more.
    if (ended()) return;
    if (egg.checkHatchEgg()) {
        stopAllDelays();
        _timer->stopTimer();
        endLevel({.complete = true});
    } else {
        stopAllDelays();
        _timer->noTimer();
        _timer->setText("FAILED !!");
        endLevel({.complete = false});
    }
}

}  // namespace emberkin
