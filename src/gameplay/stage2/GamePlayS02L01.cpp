#include "gameplay/stage2/GamePlayS02L01.h"

#include "framework/Pictures.h"
#include "framework/TimerClass.h"
#include "framework/WalkCycle.h"

namespace emberkin {

namespace {
constexpr float kDragonScale = 0.8f;
constexpr unsigned kDragonSpeed = 2;
constexpr unsigned kDragons = 5;
}  // namespace

void GamePlayS02L01::startGame() {
    addTimerCounter();
    addChild(makeImage("Finish_Line", 880, 160));
    addDragon("black", "Dragon_Black", 320, 155);
    addDragon("brown", "Dragon_Brown", 310, 300);
    addDragon("red", "Dragon_Red", 320, 435);
    addDragon("blue", "Dragon_Blue", 320, 555);
    addDragon("green", "Dragon_Green", 330, 665);
}

void GamePlayS02L01::addDragon(const std::string& color, const std::string& name, float x,
                               float y) {
    auto dragon = std::make_shared<WalkCycle>(color, "DragonWalkCycleAtlas", kDragonSpeed);
    dragon->setName(name);
    // Still empty here, so this is the container's origin, on which the
    // walker centres its pictures: the positions are the dragons' centres.
    pivoted(dragon, kCentre);
    dragon->setScale(kDragonScale);
    dragon->setPosition(x, y);
    listen(*dragon, ek::events::kTouch, [this, name](ek::Event& e) {
        if (static_cast<ek::TouchEvent&>(e).phase() == ek::TouchPhase::Began) onDragonTouched(name);
    });
    addChild(dragon);
}

unsigned* GamePlayS02L01::stepCounter(const std::string& name) {
    if (name == "Dragon_Black") return &_dragonBlackStep;
    if (name == "Dragon_Brown") return &_dragonBrownStep;
    if (name == "Dragon_Red") return &_dragonRedStep;
    if (name == "Dragon_Blue") return &_dragonBlueStep;
    if (name == "Dragon_Green") return &_dragonGreenStep;
    return nullptr;
}

unsigned GamePlayS02L01::stepsOf(const std::string& name) const {
    if (name == "Dragon_Black") return _dragonBlackStep;
    if (name == "Dragon_Brown") return _dragonBrownStep;
    if (name == "Dragon_Red") return _dragonRedStep;
    if (name == "Dragon_Blue") return _dragonBlueStep;
    if (name == "Dragon_Green") return _dragonGreenStep;
    return 0;
}

// The brown and black dragons jump 200 points a step, the others 120.
unsigned GamePlayS02L01::tapsToFinish(const std::string& name) {
    return (name == "Dragon_Black" || name == "Dragon_Brown") ? 3 : 5;
}

void GamePlayS02L01::onDragonTouched(const std::string& name) {
    _mcHolder = std::dynamic_pointer_cast<WalkCycle>(getChildByName(name));
    unsigned* steps = stepCounter(name);
    if (!_mcHolder || !steps) return;
    const unsigned limit = tapsToFinish(name);
    if (!_mcHolder->clickAble() || *steps >= limit) return;
    // Counted as finished at the last accepted tap, before its step is shown.
    if (*steps == limit - 1) onDragonFinished(name);
    _mcHolder->onClicked();
    ++*steps;
}

void GamePlayS02L01::onDragonFinished(const std::string& name) {
    ++_totalWinner;
    if (_totalWinner != kDragons) return;
    // The last step of a burrow or a poof takes longer to show than a hop.
    const double delay = tapsToFinish(name) == 3 ? 900 : 500;
    _myTimer = makeTimer(delay, 1);
    _myTimer->onTimer = [this] {
        _timer->stopTimer();
        endLevel({.complete = true});
    };
    _myTimer->start();
}

}  // namespace emberkin
