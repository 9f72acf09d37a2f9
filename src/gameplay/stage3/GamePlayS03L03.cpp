/*
 * Sets up one blue dragon and four red ones and turns their callbacks into the level's result. A
 * hit calls getFired() and loses; flying off the top calls dragonFinish() and wins. _gameFinish
 * lets the first of these decide: each red dragon stops only itself after a hit, so another may
 * still report one later.
 */
#include "gameplay/stage3/GamePlayS03L03.h"

#include "framework/TimerClass.h"
#include "gameplay/stage3/GamePlayS03L03DragonBlue.h"
#include "gameplay/stage3/GamePlayS03L03DragonRed.h"

namespace emberkin {

GamePlayS03L03::~GamePlayS03L03() = default;

void GamePlayS03L03::startGame() {
    addTimerCounter();
    _dragonBlue = std::make_shared<GamePlayS03L03DragonBlue>([this] { dragonFinish(); });
    _dragonBlue->setPosition(640, 700);
    // Has to come before the loop: hitBox() is null until this dragon is built, and a red dragon
    // with an empty target reports no hits.
    addChild(_dragonBlue);
    struct Red {
        bool reverse;
        int pause;
        float x, y;
    };
    const Red reds[4] = {{false, 1500, 0, 200},
                         {false, 3500, 0, 400},
                         {true, 500, 1130, 100},
                         {true, 2500, 1130, 300}};
    for (const Red& r : reds) {
        _dragonRed = std::make_shared<GamePlayS03L03DragonRed>(
            _dragonBlue->hitBox(), [this] { getFired(); }, r.reverse, r.pause);
        _dragonRed->setPosition(r.x, r.y);
        addChild(_dragonRed);
    }
}

void GamePlayS03L03::getFired() {
    _dragonBlue->stopDragon();
    if (_gameFinish) return;
    _gameFinish = true;
    _timer->stopTimer();
    endLevel({.complete = false});
}

void GamePlayS03L03::dragonFinish() {
    if (_gameFinish) return;
    _gameFinish = true;
    _timer->stopTimer();
    endLevel({.complete = true});
}

}  // namespace emberkin
