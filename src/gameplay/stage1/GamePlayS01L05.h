#pragma once
// Stage 1, level 5: pick an egg, then the dragon of its colour; the egg glides
// over to that dragon.
#include <string>
#include <vector>

#include "framework/LevelScene.h"

namespace emberkin {

class GamePlayS01L05 : public LevelScene {
  public:
    GamePlayS01L05() : LevelScene(1, 5) {}
    const char* className() const override { return "GamePlayS01L05"; }
    // The time counter's count (0 before the field is built).
    int timerCount() const;
    int currentPoints() const { return _currentPoints; }
    const std::string& touchString() const { return _touchString; }
    const std::shared_ptr<ek::Image>& eggHighlight() const { return _eggHighlight; }
    // Eggs in the column stand at this x until they are sent off.
    static constexpr float kColumnX = 350;

  protected:
    void startGame() override;
    void onFirstTouch(ek::TouchEvent& e) override;

  private:
    std::shared_ptr<ek::Image> addDragon(const std::string& name, const std::string& frameName,
                                         const std::string& color, float x, float y, float offsetY);
    void onEggTapped(const std::shared_ptr<ek::Image>& egg, const std::string& color);
    void onDragonTapped(const std::shared_ptr<ek::Image>& dragon, const std::string& color,
                        float offsetY);

    std::shared_ptr<ek::Image> _dragonGreen, _dragonBlue, _dragonRed, _dragonBrown, _dragonBlack;
    std::shared_ptr<ek::Image> _eggs;
    std::shared_ptr<ek::Image> _eggHighlight;
    std::shared_ptr<ek::Image> _mcHolder;
    int _totalPoints = 5;
    int _currentPoints = 0;
    std::string _touchString = "empty";
    std::vector<std::string> _eggsARRAY{"Egg_Black", "Egg_Blue", "Egg_Brown", "Egg_Green",
                                        "Egg_Red"};
    std::vector<std::string> _parrentsARRAY{
        "Dragon_Green_Loop_Cut_0001", "Dragon_Blue_Slide_Cut_0001", "Dragon_Red_Jump_Cut_0001",
        "Dragon_Brown_Burrow_Cut_0001", "Dragon_Black_Poof_Cut_0001"};
};

}  // namespace emberkin
