#pragma once
// Stage 1, level 9: five eggs crack on their own; the first to finish its
// schedule hatches and starts the clock. Tapping it scores the reaction time;
// tapping any other egg, or any egg before one has hatched, crushes it and
// fails the run.
#include <array>
#include <memory>
#include <string>

#include "framework/LevelScene.h"
#include "gameplay/stage1/GamePlayS01L09Eggs.h"

namespace emberkin {

class GamePlayS01L09 : public LevelScene {
  public:
    // The egg that hatches starts the clock, not the first touch.
    GamePlayS01L09() : LevelScene(1, 9, LevelKind::Timed, PlayStart::LevelStartsCounter) {}

    GamePlayS01L09Eggs* eggAt(int i) const;
    // True once an egg has hatched.
    bool cracked() const { return _cracked; }

  protected:
    void startGame() override;

  private:
    // An egg has hatched: no other may, and the clock starts.
    void startTime();
    void onEggTapped(GamePlayS01L09Eggs& egg);
    void stopAllDelays();

    bool _cracked = false;

    const std::array<std::string, 5> _eggsARRAY = {"Egg_Red", "Egg_Blue", "Egg_Green", "Egg_Brown",
                                                   "Egg_Black"};
};

}  // namespace emberkin
