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
        auto dragon = std::make_shared<GamePlayS02L02Dragons>(this, color);
        dragon->setPosition(x, kGroundY);
        _dragons.push_back(dragon);
        addChild(dragon);
    }
}

void GamePlayS02L02::onFirstTouch(ek::TouchEvent&) {
    _timer->startTimer();
}

void GamePlayS02L02::DragonFinish() {
    ++_totalWinner;
    if (_totalWinner == kDragons) {
        _timer->stopTimer();
        endLevel(_timer->countTimer(), true, true);
    }
}

}  // namespace emberkin
