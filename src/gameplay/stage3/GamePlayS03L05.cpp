/*
 * Runs a flight through five trunks. startGame() places the dragon and the trunks, the first touch
 * starts steer() on every frame, and later touches just store a target for it. The run ends
 * through stopPlay(), called by steer() past the exit or by getHit() on contact, and _dragonFinish
 * makes whichever comes first final.
 */
#include "gameplay/stage3/GamePlayS03L05.h"

#include <algorithm>
#include <cmath>

#include "framework/Pictures.h"
#include "framework/TimerClass.h"
#include "gameplay/stage3/GamePlayS03L05Trees.h"

namespace emberkin {

GamePlayS03L05::~GamePlayS03L05() = default;

void GamePlayS03L05::startGame() {
    _dragonGreen = std::make_shared<ek::FrameAnimation>(
        framesOf("GamePlay03DragonGreenCache", "Dragon_Green_Wings_"), 15);
    _dragonGreen->setName("DragonGreen");
    _dragonGreen->setLoop(true);
    pivoted(_dragonGreen, kCentre);
    _dragonGreen->setPosition(100, 330);
    playAnimation(_dragonGreen);
    addChild(_dragonGreen);

    // Low and high gaps alternate; which comes first is drawn once.
    const bool lowFirst = randomInt(2) == 0;
    // With lowFirst the gap slots run 5, 13, 5, 13, 5; without it 13, 5, 13, 5, 13.
    for (int i = 0; i < 5; ++i) _treePos[i] = (i % 2 == 0) == lowFirst ? 5 : 13;
    for (int i = 0; i < 5; ++i) {
        _tree = std::make_shared<GamePlayS03L05Trees>(
            _dragonGreen, [this] { getHit(); }, _treePos[i]);
        _tree->setName("Tree_" + std::to_string(i));
        _tree->setPosition(200.0f * i + 220, 710);
        addChild(_tree);
    }
    addTimerCounter();
}

void GamePlayS03L05::onFirstTouch(ek::TouchEvent&) {
    _steering = true;
    onEnterFrame([this] { steer(); });
    // Added while this touch is on its way to the stage: it is not tracked.
    _trackId = listen(*this, ek::events::kTouch, [this](ek::Event& e) { onTrackTouch(e); });
}

void GamePlayS03L05::onTrackTouch(ek::Event& e) {
    if (_dragonFinish) return;
    _touchAble = true;
    _touch = static_cast<ek::TouchEvent&>(e).globalPosition();
}

void GamePlayS03L05::steer() {
    if (_touchAble) {
        vx = _touch.x - _dragonGreen->x();
        vy = _touch.y - _dragonGreen->y();
        distance = std::sqrt(vx * vx + vy * vy);
    }
    // Also true before the first tracked touch, when distance is still 0. Otherwise a tenth of the
    // way is covered per frame: a finger 200 points off moves the dragon 20, then 18.
    if (distance < 1) return;
    float x = _dragonGreen->x() + vx * EASING, y = _dragonGreen->y() + vy * EASING;
    y = std::clamp(y, kTop, kBottom);
    // x has no upper limit because passing kExit ends the run.
    x = std::max(x, kLeft);
    _dragonGreen->setPosition(x, y);
    if (x > kExit) {
        stopPlay();
        _timer->stopTimer();
        endLevel({.complete = true});
    }
}

void GamePlayS03L05::stopPlay() {
    _dragonFinish = true;
    _steering = false;
    stopEnterFrame();
    unlisten(_trackId);
    _trackId = 0;
}

void GamePlayS03L05::getHit() {
    // Logs test separately and several can report contact; the first ends the run and the rest
    // stop here.
    if (_dragonFinish) return;
    stopPlay();
    playSound("punchSound");
    _hitSign = addDecoration("Hit_Sign", _dragonGreen->x(), _dragonGreen->y(), kCentre);
    _timer->stopTimer();
    endLevel({.complete = false});
}

}  // namespace emberkin
