#pragma once
// Stage 3, level 1: tap the hanging fruits so they drop into the bag of the red
// dragon flying to and fro beneath them, before the meter fills.
#include <memory>
#include <vector>

#include "engine/TextField.h"
#include "framework/LevelScene.h"

namespace emberkin {

class GamePlayS03L01Fruits;
class GamePlayS03L01PlusPoint;

class GamePlayS03L01 : public LevelScene {
  public:
    static constexpr float kMeterFull = 357;
    static constexpr int kPlaces = 5;
    static constexpr int kPointsPerFruit = 10;
    static constexpr int kAllFruits = 100;

    GamePlayS03L01() : LevelScene(3, 1, LevelKind::Scored, PlayStart::NoFirstTouch) {}

    float meterHeight() const { return _hatchMeterCore ? _hatchMeterCore->height() : 0; }
    int currentPoints() const { return _currentPoints; }
    bool countingDown() const { return _countDownTF != nullptr; }

  protected:
    void startGame() override;

  private:
    // Plays the dragon's frames once (a fruit has reached it).
    void closeEyes();
    // Counts a fruit that has reached the bag.
    void getFruit();
    void onCountDown();
    void startPlay();
    void patrol(float dir, float distance, float frames);
    void endPlay();
    void follow();
    void pulse(const std::shared_ptr<ek::DisplayObject>& obj);

    std::shared_ptr<ek::FrameAnimation> _dragonRed;
    std::shared_ptr<ek::Image> _hatchMeterCore;
    std::shared_ptr<GamePlayS03L01PlusPoint> _plusPoint;
    std::shared_ptr<GamePlayS03L01Fruits> _fruits;
    std::shared_ptr<ek::FrameAnimation> _dragonWingLeft, _dragonWingRight;
    std::shared_ptr<ek::FrameAnimation> _dragonBag, _dragonPartBag;
    std::shared_ptr<ek::Image> _hatchMeterBase, _hatchMeterFilter, _hatchSign, _branch;
    std::shared_ptr<ek::TextField> _countDownTF;
    std::shared_ptr<ek::IntervalTimer> _myTimer;
    ek::TweenPtr _meterTween;
    int _currentPoints = 0;
};

}  // namespace emberkin
