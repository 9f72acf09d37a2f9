#pragma once
// A red dragon on a branch of stage 3, level 3: it breathes in, shoots a
// fireball across its lane, rests for its pause and starts again, until one of
// its fireballs touches the blue dragon's hit box.
#include <functional>
#include <memory>

#include "engine/Container.h"
#include "engine/FrameAnimation.h"
#include "engine/Image.h"
#include "engine/IntervalTimer.h"
#include "framework/ClassName.h"

namespace emberkin {

class GamePlayS03L03DragonRed : public ek::Container {
  public:
    // Our hitTest() below is the per-frame collision check; the display
    // tree's hit test must stay visible beside it.
    using ek::Container::hitTest;
    static constexpr float kFlight = 500;

    // target: what the fireballs are tested against; onHit: a fireball has
    // touched it.
    GamePlayS03L03DragonRed(std::weak_ptr<const ek::DisplayObject> target,
                            std::function<void()> onHit, bool reverse = false,
                            int timerShot = 1000);
    ~GamePlayS03L03DragonRed() override;
    EMBERKIN_CLASS_NAME

    // Ends the hit test and the fireball's motion; no more shots.
    void stopDragon();

    bool stopped() const { return _stopped; }
    int shots() const { return _shots; }

  protected:
    void onBuild() override;
    void onEnter() override;

  private:
    void breathIn();
    void shoot();
    void flightEnded();
    void hitTest();
    float sign() const { return _reverse ? -1.0f : 1.0f; }

    std::weak_ptr<const ek::DisplayObject> _target;
    std::function<void()> _onHit;
    bool _reverse;
    int _timerShot;
    std::shared_ptr<ek::FrameAnimation> _dragonRed;
    std::shared_ptr<ek::Image> _dragonFireMouth;
    std::shared_ptr<ek::Image> _treeBranch;
    std::shared_ptr<ek::FrameAnimation> _dragonFireBall;
    float _dragonScale = 0.6f;
    std::shared_ptr<ek::IntervalTimer> _myTimer;
    bool _stopped = false;
    int _shots = 0;
    bool _testing = false;
};

}  // namespace emberkin
