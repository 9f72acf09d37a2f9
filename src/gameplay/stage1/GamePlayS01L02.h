#pragma once
// Stage 1, level 2: drag each of the ten eggs into the nest of its colour.
#include <string>
#include <vector>

#include "framework/LevelScene.h"

namespace emberkin {

class GamePlayS01L02 : public LevelScene {
  public:
    GamePlayS01L02() : LevelScene(1, 2, LevelKind::Timed) {}
    int currentPoints() const { return _currentPoints; }
    int totalPoints() const { return _totalPoints; }
    // Within this distance of a nest's centre, an egg's top left corner is in.
    static constexpr float kNestReach = 100;

  protected:
    void startGame() override;

  private:
    void onEggTouch(const std::shared_ptr<ek::Image>& egg, ek::TouchEvent& te);
    void onEggDropped(const std::shared_ptr<ek::Image>& egg);
    void onNestDone(const std::shared_ptr<ek::FrameAnimation>& nest);

    std::shared_ptr<ek::FrameAnimation> _nests;
    std::shared_ptr<ek::FrameAnimation> _mcHolder;
    int _totalPoints = 0;
    int _currentPoints = 0;
    int _startX = 0;
    int _startY = 0;
    std::vector<std::string> _eggsARRAY{"Egg_Black", "Egg_Black", "Egg_Blue",  "Egg_Blue",
                                        "Egg_Brown", "Egg_Brown", "Egg_Green", "Egg_Green",
                                        "Egg_Red",   "Egg_Red"};
    std::vector<std::string> _nestsARRAY{"Nest_Black_", "Nest_Blue_", "Nest_Brown_", "Nest_Green_",
                                         "Nest_Red_"};
};

}  // namespace emberkin
