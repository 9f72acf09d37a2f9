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
    GamePlayS01L09() : LevelScene(1, 9) {}
    const char* className() const override { return "GamePlayS01L09"; }

    // Called by the egg that hatches.
    void startTime();
    GamePlayS01L09Eggs* eggAt(int i) const;

    // True once an egg has hatched; read and set by the eggs.
    bool _cracked = false;

  protected:
    void startGame() override;

  private:
    void onEggTapped(GamePlayS01L09Eggs& egg);
    void stopAllDelays();

    const std::array<std::string, 5> _eggsARRAY = {"Egg_Red", "Egg_Blue", "Egg_Green", "Egg_Brown",
                                                   "Egg_Black"};
};

}  // namespace emberkin
