#include "gameplay/stage2/GamePlayS02L08.h"

#include <string>
#include <utility>
#include <vector>

#include "framework/TimerClass.h"
#include "gameplay/stage2/GamePlayS02L08BlackDragon.h"

namespace emberkin {

const std::array<GamePlayS02L08::Place, GamePlayS02L08::kPlaces> GamePlayS02L08::_dragonPlaces{{
    {410, 200, 0, 0, 0},
    {570, 230, 0, 1, 0},
    {760, 290, 0, 0, 0},
    {910, 300, 0, 1, 1},
    {490, 520, 0, 0, 0},
    {670, 550, 0, 1, 0},
    {250, 200, 1, 1, 0},
    {400, 630, 1, 1, 0},
    {790, 420, 1, 1, 1},
    {430, 360, 1, 0, 0},
    {1030, 200, 1, 0, 0},
    {880, 610, 1, 0, 0},
}};

namespace {
std::string dragonName(int spot) {
    return "DragonBlack_" + std::to_string(spot);
}
}  // namespace

void GamePlayS02L08::startGame() {
    addTimerCounter();

    struct Hill {
        float x, y;
        bool flipped;
    };
    constexpr Hill kHills[] = {{230, 210, false}, {1080, 310, true}, {330, 510, false}};
    std::vector<std::pair<float, ek::DisplayObject*>> hillTops;
    for (const auto& h : kHills) {
        // Taps go through to the dragons hiding behind.
        auto hill = addDecoration("Hill_Stones", h.x, h.y);
        if (h.flipped) hill->setScaleX(-1);
        hillTops.emplace_back(h.y, hill.get());
    }

    for (int spot = 0; spot < kPlaces; ++spot) {
        const Place& p = _dragonPlaces[spot];
        _dragonBody = std::make_shared<GamePlayS02L08BlackDragon>(p.kind, p.mirrored,
                                                                  [this] { startCount(); });
        _dragonBody->setName(dragonName(spot));
        _dragonBody->setPosition(float(p.x), float(p.y));
        listen(*_dragonBody, ek::events::kTouch, [this](ek::Event& e) { onDragonTouched(e); });
        if (p.layer == 1) {
            addChild(_dragonBody);
            continue;
        }
        // A hiding dragon stands behind the front-most hill that starts above
        // its spot. For the back hill (or none) that is just above the
        // background, behind everything; the two lowest spots would be buried
        // whole under the middle hill's slope, so their dragons stand in front
        // of it and peek over the front hill only.
        ek::DisplayObject* cover = nullptr;
        for (const auto& [top, hill] : hillTops)
            if (top < float(p.y)) cover = hill;
        if (cover && cover != hillTops.front().second)
            addChildAt(_dragonBody, getChildIndex(cover));
        else
            addChildAt(_dragonBody, 1);
    }
    _dragonBody.reset();

    _prevRand = randomInt(kPlaces);
    _myTimer = makeTimer(_timerValue, 1);
    _myTimer->onTimer = [this] { onPauseOver(); };
    startCount();
}

std::shared_ptr<GamePlayS02L08BlackDragon> GamePlayS02L08::dragonAt(int spot) const {
    return std::dynamic_pointer_cast<GamePlayS02L08BlackDragon>(getChildByName(dragonName(spot)));
}

void GamePlayS02L08::startCount() {
    if (_currentPoints >= _totalPoints) {
        endLevel({.complete = true});
        return;
    }
    if (_timerValue > 0) _timerValue -= 100;
    _myTimer->reset();
    _myTimer->setDelay(_timerValue);
    _myTimer->start();
}

void GamePlayS02L08::onPauseOver() {
    if (_currentPoints == 0)
        _timer->startTimer();
    else
        _timer->resumeTimer();
    // Never the same spot twice in a row.
    do {
        _nextRand = randomInt(kPlaces);
    } while (_nextRand == _prevRand);
    _prevRand = _nextRand;
    _mcHolder = dragonAt(_nextRand);
    if (_mcHolder) _mcHolder->dragonSpawn();
}

void GamePlayS02L08::onDragonTouched(ek::Event& e) {
    auto& te = static_cast<ek::TouchEvent&>(e);
    if (te.phase() != ek::TouchPhase::Began || ended() || !e.currentTarget()) return;
    auto dragon = std::dynamic_pointer_cast<GamePlayS02L08BlackDragon>(
        getChildByName(e.currentTarget()->name()));
    if (!dragon || !dragon->clickAble()) return;
    if (_currentPoints + 1 == _totalPoints)
        _timer->stopTimer();
    else
        _timer->pauseTimer();
    _mcHolder = dragon;
    dragon->onClicked();
    ++_currentPoints;
}

}  // namespace emberkin
