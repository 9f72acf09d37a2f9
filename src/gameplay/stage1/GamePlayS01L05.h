#pragma once
// Stage 1, level 5: pick an egg, then the dragon of its colour; the egg glides
// over to that dragon.
#include <string>
#include <vector>

#include "framework/LevelScene.h"

namespace emberkin {

class GamePlayS01L05 : public LevelScene {
  public:
    // The colour of the egg picked, None while no egg is picked.
    enum class EggColor { None, Black, Blue, Brown, Green, Red };

    GamePlayS01L05() : LevelScene(1, 5, LevelKind::Timed) {}
    int currentPoints() const { return _currentPoints; }
    EggColor touchColor() const { return _touchColor; }
    // Eggs in the column stand at this x until they are sent off.
    static constexpr float kColumnX = 350;

  protected:
    void startGame() override;

  private:
    std::shared_ptr<ek::Image> addDragon(const std::string& name, const std::string& frameName,
                                         EggColor color, float x, float y, float offsetY);
    void onEggTapped(const std::shared_ptr<ek::Image>& egg, EggColor color);
    void onDragonTapped(const std::shared_ptr<ek::Image>& dragon, EggColor color, float offsetY);

    std::shared_ptr<ek::Image> _dragonGreen, _dragonBlue, _dragonRed, _dragonBrown, _dragonBlack;
    std::shared_ptr<ek::Image> _eggs;
    std::shared_ptr<ek::Image> _eggHighlight;
    ek::TweenPtr _highlightTween;
    std::shared_ptr<ek::Image> _mcHolder;
    int _totalPoints = 5;
    int _currentPoints = 0;
    EggColor _touchColor = EggColor::None;
    std::vector<std::string> _eggsARRAY{"Egg_Black", "Egg_Blue", "Egg_Brown", "Egg_Green",
                                        "Egg_Red"};
    std::vector<std::string> _parrentsARRAY{
        "Dragon_Green_Loop_Cut_0001", "Dragon_Blue_Slide_Cut_0001", "Dragon_Red_Jump_Cut_0001",
        "Dragon_Brown_Burrow_Cut_0001", "Dragon_Black_Poof_Cut_0001"};
};

}  // namespace emberkin
