#pragma once
// Stage 1, level 8: five eggs in a row, each hatching after five taps (the
// first cracks it, the third widens the crack). Play ends at the 25th counted
// tap. A timed level: the score is the time from the first touch to the last
// hatching tap.
#include <array>
#include <memory>
#include <string>

#include "framework/LevelScene.h"

namespace emberkin {

class GamePlayS01L08 : public LevelScene {
  public:
    GamePlayS01L08() : LevelScene(1, 8, LevelKind::Timed) {}

    int currentPoints() const { return _currentPoints; }
    int totalPoints() const { return _totalPoints; }
    // Counted taps of the egg in slot i (0 red to 4 black).
    int touched(int i) const { return *_touched[std::size_t(i)]; }

  protected:
    void startGame() override;

  private:
    void onEggTapped(int slot);

    const std::array<std::string, 5> _eggsARRAY = {"Egg_Red", "Egg_Blue", "Egg_Green", "Egg_Brown",
                                                   "Egg_Black"};
    std::array<std::shared_ptr<ek::Image>, 5> _eggs;
    std::shared_ptr<ek::FrameAnimation> _eggCrackRed, _eggCrackBlue, _eggCrackGreen, _eggCrackBrown,
        _eggCrackBlack;
    std::shared_ptr<ek::Image> _eggHatchRed, _eggHatchBlue, _eggHatchGreen, _eggHatchBrown,
        _eggHatchBlack;
    int _eggRedTouched = 0, _eggBlueTouched = 0, _eggGreenTouched = 0, _eggBrownTouched = 0,
        _eggBlackTouched = 0;
    int _totalPoints = 25;
    int _currentPoints = 0;

    // Slot-indexed views of the fields above.
    std::array<std::shared_ptr<ek::FrameAnimation>*, 5> _cracks = {
        &_eggCrackRed, &_eggCrackBlue, &_eggCrackGreen, &_eggCrackBrown, &_eggCrackBlack};
    std::array<std::shared_ptr<ek::Image>*, 5> _hatches = {
        &_eggHatchRed, &_eggHatchBlue, &_eggHatchGreen, &_eggHatchBrown, &_eggHatchBlack};
    std::array<int*, 5> _touched = {&_eggRedTouched, &_eggBlueTouched, &_eggGreenTouched,
                                    &_eggBrownTouched, &_eggBlackTouched};
};

}  // namespace emberkin
