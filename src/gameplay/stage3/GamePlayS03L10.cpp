/*
 * Deals five bombs their burning speeds, lights them all on the first touch and adds up the points
 * each reports. The level ends with the last report, and is complete only if some bomb scored.
 */
#include "gameplay/stage3/GamePlayS03L10.h"

#include <string>

#include "framework/ScoresClass.h"
#include "gameplay/stage3/GamePlayS03L10Bomb.h"

namespace emberkin {

std::shared_ptr<GamePlayS03L10Bomb> GamePlayS03L10::bombAt(int i) const {
    return std::dynamic_pointer_cast<GamePlayS03L10Bomb>(
        getChildByName("Bomb_" + std::to_string(i)));
}

void GamePlayS03L10::startGame() {
    addScoresCounter();
    for (int i = 0; i < _totalBomb; ++i) {
        // Draws without putting back: the erase below gives each speed to one bomb. There must be
        // at least _totalBomb speeds, or the list would run empty.
        const int k = randomInt(int(_bombSpeed.size()));
        _bomb = std::make_shared<GamePlayS03L10Bomb>([this](int points) { getPoint(points); },
                                                     _bombSpeed[k]);
        _bomb->setName("Bomb_" + std::to_string(i));
        _bomb->setPosition(340.0f + 150.0f * float(i), 630);
        addChild(_bomb);
        _bombSpeed.erase(_bombSpeed.begin() + k);
    }
}

void GamePlayS03L10::onFirstTouch(ek::TouchEvent&) {
    for (int i = 0; i < _totalBomb; ++i) {
        _mcHolder = bombAt(i);
        if (_mcHolder) _mcHolder->startBurn();
    }
}

void GamePlayS03L10::getPoint(int points) {
    _currentPoints += points;
    _scores->addPoint(points);
    // Relies on every bomb reporting exactly once, zero points included.
    if (++_currentExplode == _totalBomb) {
        endLevel({.score = _currentPoints, .complete = _currentPoints > 0});
    }
}

}  // namespace emberkin
