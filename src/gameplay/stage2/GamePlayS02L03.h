#pragma once
// Stage 2, level 3: pump the fire bar for five seconds; the fireball reaches as
// far as the bar is full and every tree it touches burns and scores.
#include <memory>
#include <vector>

#include "engine/Button.h"
#include "engine/IntervalTimer.h"
#include "framework/LevelScene.h"

namespace emberkin {

class GamePlayS02L03Trees;

class GamePlayS02L03 : public LevelScene {
  public:
    static constexpr float kPressFill = 0.04f;
    static constexpr float kDrainPerFrame = 0.002f;
    static constexpr double kChargeMs = 5000;

    GamePlayS02L03() : LevelScene(2, 3, LevelKind::Scored, PlayStart::NoFirstTouch) {}

    // Points of the n-th burning tree (0-based) given the points so far.
    static int pointsFor(int pointsSoFar);

    enum class Status { Ready, Playing, Finish };
    Status gameStatus() const { return _gameStatus; }
    float targetFill() const { return _yPos; }
    float fill() const { return _fill; }
    int currentPoints() const { return _currentPoints; }
    const std::shared_ptr<ek::FrameAnimation>& dragon() const { return _dragonRed; }

  protected:
    void startGame() override;

  private:
    // A tree has caught fire.
    void getFire();
    void onPush();
    void update();
    void blow();

    // Null until the dragon blows; the trees test against it every frame.
    std::shared_ptr<ek::FrameAnimation> _dragonFireBall;
    std::shared_ptr<GamePlayS02L03Trees> _treeBranch;
    std::shared_ptr<ek::FrameAnimation> _dragonRed;
    std::shared_ptr<ek::Image> _dragonFireMouth;
    std::shared_ptr<ek::Image> _hatchMeterCore;
    std::shared_ptr<ek::Button> _buttonPush;
    float _dragonScale = 0.6f;
    float _yPos = 0;
    float _fill = 0;
    float _vy = 0;
    float _easing = 0.1f;
    int _getPoints = 0;
    int _currentPoints = 0;
    Status _gameStatus = Status::Ready;
    std::shared_ptr<ek::IntervalTimer> _myTimer;
    // The glow in the mouth while the bar charges.
    std::shared_ptr<ek::Tween> _mouthGlow;
};

}  // namespace emberkin
