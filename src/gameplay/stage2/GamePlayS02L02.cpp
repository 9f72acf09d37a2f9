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
    const std::pair<const char*, float> placed[kDragons] = {
        {"Black", 350}, {"Brown", 530}, {"Red", 700}, {"Blue", 850}, {"Green", 990}};
    for (auto& [color, x] : placed) {
        auto dragon = std::make_shared<GamePlayS02L02Dragons>(color, [this] { DragonFinish(); });
        dragon->setPosition(x, kGroundY);
        _dragons.push_back(dragon);
        addChild(dragon);
    }
}

void GamePlayS02L02::DragonFinish() {
    ++_totalWinner;
    if (_totalWinner == kDragons) {
        _timer->stopTimer();
        endLevel({.complete = true});
    }
}

}  // namespace emberkin
