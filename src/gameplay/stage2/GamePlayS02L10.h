#pragma once
// Stage 2, level 10: rub the five dragons to sleep. Each sleeps only five
// seconds, so the last ones must drop off before the first ones wake.
#include <array>
#include <memory>

#include "engine/Geometry.h"
#include "engine/IntervalTimer.h"
#include "framework/LevelScene.h"
#include "gameplay/stage2/DragonRing.h"

namespace emberkin {

class GamePlayS02L10Dragons;

class GamePlayS02L10 : public LevelScene {
  public:
    GamePlayS02L10() : LevelScene(2, 10, LevelKind::Timed) {}

    // In test order: Red, Blue, Green, Brown, Black.
    std::shared_ptr<GamePlayS02L10Dragons> dragon(int index) const;
    bool sleeping(int index) const;
    bool hypnoticVisible() const { return _hypnoticVisble; }
    // The dragon whose rectangle holds the point strictly inside, first in
    // test order, or -1.
    int dragonIndexAt(ek::Point p) const;

  protected:
    void startGame() override;
    void onFirstTouch(ek::TouchEvent& e) override;

  private:
    // Records whether that dragon sleeps; ends play when all five do.
    void setStatusDragon(HillDragon color = HillDragon::Red, bool sleeping = true);
    void onTouchTracker(ek::Event& e);
    void rubbingTest();

    std::shared_ptr<GamePlayS02L10Dragons> _dragonRed, _dragonBlue, _dragonGreen, _dragonBrown,
        _dragonBlack;
    bool _dragonRedSleep = false, _dragonBlueSleep = false, _dragonGreenSleep = false,
         _dragonBrownSleep = false, _dragonBlackSleep = false;
    std::shared_ptr<ek::Image> _hypnoticEffect;
    bool _hypnoticVisble = false;
    std::shared_ptr<ek::IntervalTimer> _myTimer;
    // The stage position of the touch seen last.
    ek::Point _touch{};
    bool _touchSeen = false;
    float _xValue = 0, _yValue = 0;
};

}  // namespace emberkin
