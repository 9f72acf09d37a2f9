#pragma once
// Stage 3, level 2: tap the red dragon up and down while the meter fills; when
// it is full the dragon freezes and shoots one fireball at the target.
#include <memory>

#include "framework/LevelScene.h"

namespace emberkin {

class GamePlayS03L02DragonRed;

class GamePlayS03L02 : public LevelScene {
  public:
    static constexpr int _startPos = 700;
    static constexpr float kMeterFull = 357;
    static constexpr float kTapLift = 100;
    static constexpr float kSink = 5;

    GamePlayS03L02() : LevelScene(3, 2, LevelKind::Scored) {}
    ~GamePlayS03L02() override;

    // Points of a ball hitting the target at height y (0 outside the target).
    static int pointsAt(float y);
    static bool hitsTarget(float y) { return y >= 245 && y < 435; }

    float targetHeight() const { return _yPos; }
    float dragonY() const;
    float shadowScale() const;
    bool frozen() const { return _frozen; }
    int currentPoints() const { return _currentPoints; }
    const std::shared_ptr<GamePlayS03L02DragonRed>& dragon() const { return _dragonBody; }

  protected:
    void startGame() override;
    void onFirstTouch(ek::TouchEvent& e) override;

  private:
    // The dragon blows: the fireball flies.
    void launchFireBall();
    void onDragonTouch(ek::Event& e);
    void motion();
    void meterFull();
    void scoreHit();

    std::shared_ptr<GamePlayS03L02DragonRed> _dragonBody;
    std::shared_ptr<ek::Image> _treeBranch, _targetFire, _dragonShadow;
    std::shared_ptr<ek::Image> _hatchMeterBase, _hatchMeterCore, _hatchMeterFilter, _hatchSign;
    std::shared_ptr<ek::FrameAnimation> _dragonFireBall;
    std::shared_ptr<ek::Image> _burnFire;
    std::shared_ptr<ek::FrameAnimation> _textPoint;
    int _currentPoints = 0;
    float _yPos = _startPos;
    float _vy = 0;
    float _easing = 0.1f;
    float _dragonShadowScale = 0.9f;
    bool _frozen = false;
};

}  // namespace emberkin
