/*
 * Counts taps on five eggs and swaps pictures as each count grows. startGame builds three layers,
 * the eggs, their cracks and the hatched eggs, with the last two hidden; onEggTapped then shows
 * and hides them. A slot number ties everything together, so kPlaces, _eggsARRAY and the pointer
 * arrays must keep the same order of colours.
 */
#include "gameplay/stage1/GamePlayS01L08.h"

#include "framework/TimerClass.h"

namespace emberkin {

namespace {
constexpr float kScale = 1.5f;
constexpr int kTapsToHatch = 5;
struct Place {
    float crackX, crackY, hatchX, hatchY;
};
// Top left corners that lay each crack and hatched picture over its egg.
constexpr Place kPlaces[5] = {
    {323.75f, 370.5f, 286.25f, 377.2f},   // red
    {473.75f, 376.5f, 434.75f, 366.75f},  // blue
    {622.25f, 366.0f, 585.5f, 366.0f},    // green
    {773.75f, 369.0f, 733.25f, 363.0f},   // brown
    {927.0f, 372.0f, 885.5f, 376.5f},     // black
};
}  // namespace

void GamePlayS01L08::startGame() {
    addTimerCounter();
    // Separate loops keep the layers apart: the cracks lie over the eggs, and the hatched pictures
    // over both. The eggs stand 150 apart, from x 350 to 950.
    for (int i = 0; i < 5; ++i) {
        auto egg = makeImage(_eggsARRAY[std::size_t(i)], 150.0f * float(i) + 350, 420, kCentre);
        egg->setName(_eggsARRAY[std::size_t(i)]);
        egg->setScale(kScale);
        listen(*egg, ek::events::kTouch, [this, i](ek::Event& e) {
            if (static_cast<ek::TouchEvent&>(e).phase() == ek::TouchPhase::Began) onEggTapped(i);
        });
        addChild(egg);
        _eggs[std::size_t(i)] = egg;
    }
    for (int i = 0; i < 5; ++i) {
        auto crack = decoration(makeAnimation("Crack_Egg_Small_", 60, false, false));
        crack->setScale(kScale);
        crack->setPosition(kPlaces[i].crackX, kPlaces[i].crackY);
        crack->setVisible(false);
        addChild(crack);
        *_cracks[std::size_t(i)] = crack;
    }
    for (int i = 0; i < 5; ++i) {
        auto hatch =
            makeImage(_eggsARRAY[std::size_t(i)] + "_Hatch", kPlaces[i].hatchX, kPlaces[i].hatchY);
        hatch->setScale(kScale);
        hatch->setVisible(false);
        addChild(hatch);
        *_hatches[std::size_t(i)] = hatch;
    }
}

void GamePlayS01L08::onEggTapped(int slot) {
    auto s = std::size_t(slot);
    int& count = *_touched[s];
    // The cap keeps extra taps on one egg out of the total, which therefore reaches 25 only when
    // all five eggs have had their five taps.
    if (count < kTapsToHatch) {
        ++count;
        ++_currentPoints;
        auto& crack = *_cracks[s];
        // Taps 2 and 4 change no picture and only play the sound below.
        if (count == 1) {
            crack->setCurrentFrame(0);
            crack->setVisible(true);
        } else if (count == 3) {
            crack->setCurrentFrame(1);
        } else if (count == kTapsToHatch) {
            playSound("eggHatchSound");
            (*_hatches[s])->setVisible(true);
            crack->setVisible(false);
            _eggs[s]->setVisible(false);
        }
        if (count < kTapsToHatch) playSound("eggSplatSound");
    }
    if (_currentPoints == _totalPoints) {
        _timer->stopTimer();
        endLevel({.complete = true});
    }
}

}  // namespace emberkin
