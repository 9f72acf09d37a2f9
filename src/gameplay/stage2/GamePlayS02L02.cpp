/*
 * Sets five dragons in a row on the ground and hands each a callback to report with. DragonFinish
 * counts the reports, and the fifth stops the clock and ends the level.
 */
#include "gameplay/stage2/GamePlayS02L02.h"

#include "framework/TimerClass.h"
#include "gameplay/stage2/GamePlayS02L02Dragons.h"

namespace emberkin {

namespace {
constexpr unsigned kDragons = 5;
constexpr float kGroundY = 650;
}  // namespace

void GamePlayS02L02::startGame() {
    addTimerCounter();
    const std::pair<HillDragon, float> placed[kDragons] = {{HillDragon::Black, 350},
                                                           {HillDragon::Brown, 530},
                                                           {HillDragon::Red, 700},
                                                           {HillDragon::Blue, 850},
                                                           {HillDragon::Green, 990}};
    for (auto& [color, x] : placed) {
        auto dragon = std::make_shared<GamePlayS02L02Dragons>(color, [this] { DragonFinish(); });
        dragon->setPosition(x, kGroundY);
        addChild(dragon);
    }
}

// Counts calls without checking which dragon made them, so it relies on one report per dragon.
void GamePlayS02L02::DragonFinish() {
    ++_totalWinner;
    if (_totalWinner == kDragons) {
        _timer->stopTimer();
        endLevel({.complete = true});
    }
}

}  // namespace emberkin
