#pragma once
// Stage 1, level 4: rub the dirty egg clean; the dirt fades with the distance
// the finger travels over the egg.
#include "engine/IntervalTimer.h"
#include "framework/LevelScene.h"
#include "gameplay/stage1/GamePlayS01L04SmokeClass.h"

namespace emberkin {

class GamePlayS01L04 : public LevelScene {
  public:
    GamePlayS01L04() : LevelScene(1, 4, LevelKind::Timed) {}

    // Finger travel that cleans the egg, in points.
    static constexpr double kCleanTravel = 10000;
    // How far around the egg a finger still rubs it.
    static constexpr float kZoneMargin = 50;

    double totalValue() const { return _totalValue; }
    bool smokeSound() const { return _smokeSound; }
    // The egg's rectangle grown by the margin; points on its edges do not rub.
    ek::Rect rubbingZone() const;

  protected:
    void startGame() override;
    void onFirstTouch(ek::TouchEvent& e) override;

  private:
    void onLevelTouch(ek::TouchEvent& te);
    void onFrame();
    void addDust();
    void eggCleaned();

    std::shared_ptr<ek::Image> _nestBack;
    std::shared_ptr<ek::Image> _eggClean;
    std::shared_ptr<ek::Image> _eggDirt;
    std::shared_ptr<ek::Image> _nestFront;
    bool _touch = false;  // a touch has been seen; _touchPoint is its last position
    ek::Point _touchPoint;
    double _xValue = 0, _yValue = 0;
    double _vx = 0, _vy = 0;
    double _totalValue = 0;
    int _smokeInterval = 0;
    bool _smokeSound = false;
    std::shared_ptr<ek::IntervalTimer> _myTimer;
    std::shared_ptr<SmokeClass> _smoke;
    ek::ListenerId _touchListener = 0;
};

}  // namespace emberkin
