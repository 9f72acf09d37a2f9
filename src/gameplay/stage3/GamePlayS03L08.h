#pragma once
// Stage 3, level 8: tap the stump with the fish; the black dragon pops over
// and eats it, nineteen times, each meal a little faster.
#include <memory>
#include <string>

#include "framework/LevelScene.h"

namespace emberkin {

class GamePlayS03L08 : public LevelScene {
  public:
    static constexpr int kTotalEat = 19;

    GamePlayS03L08() : LevelScene(3, 8) {}
    const char* className() const override { return "GamePlayS03L08"; }

    const std::string& side() const { return _side; }
    int currentEat() const { return _currentEat; }
    const std::shared_ptr<ek::FrameAnimation>& dragonBlack() const { return _dragonBlack; }
    const std::shared_ptr<ek::FrameAnimation>& fish() const { return _fish; }
    // The base of "Left", "Center" or "Right", or null.
    std::shared_ptr<ek::Image> base(const std::string& stump) const;
    const std::shared_ptr<TimerClass>& timeCounter() const { return _timer; }
    // The x of a stump: 440, 640 or 840.
    static float stumpX(const std::string& stump);

  protected:
    void startGame() override;
    void onFirstTouch(ek::TouchEvent& e) override;

  private:
    void placeFish(const std::string& dragonStump);
    void moveDragon(const std::string& stump);
    void onMealEnd();

    std::shared_ptr<ek::Image> _treeBase;
    std::shared_ptr<ek::FrameAnimation> _dragonBlack;
    std::shared_ptr<ek::FrameAnimation> _fish;
    std::shared_ptr<ek::FrameAnimation> _firstEffect;
    std::shared_ptr<ek::FrameAnimation> _secondEffect;
    int _currentEat = 0;
    int _totalEat = kTotalEat;
    std::string _side = "nothing";
};

}  // namespace emberkin
