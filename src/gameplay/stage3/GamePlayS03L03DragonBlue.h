#pragma once
// The blue dragon of stage 3, level 3, its container on the ground: each tap
// on the body lifts the target height by 90, which sinks back 5 a frame; past
// 500 above the ground it flies off the top on its own.
#include <memory>

#include "engine/Container.h"
#include "engine/FrameAnimation.h"
#include "engine/Image.h"

namespace emberkin {

class GamePlayS03L03;

class GamePlayS03L03DragonBlue : public ek::Container {
  public:
    static constexpr float kTapLift = 90;
    static constexpr float kSink = 5;
    static constexpr float kFinishHeight = -500;
    static constexpr float kFlyOffTarget = -710;
    static constexpr float kGoneHeight = -700;

    explicit GamePlayS03L03DragonBlue(GamePlayS03L03* parent);
    ~GamePlayS03L03DragonBlue() override;
    const char* className() const override { return "GamePlayS03L03DragonBlue"; }

    // Freezes the dragon as burnt.
    void stopDragon();

    // The hit box the fireballs are tested against.
    std::shared_ptr<ek::Image> _dragonCollision;

    const std::shared_ptr<ek::FrameAnimation>& body() const { return _dragonBlue; }
    float bodyY() const { return _dragonBlue ? _dragonBlue->y() : 0; }
    float targetHeight() const { return _yPos; }
    bool finishing() const { return _dragonFinish; }
    bool burnt() const { return _burnt; }

  private:
    void onAdded();
    void onRemoved();
    void onBodyTouch(ek::Event& e);
    void update();
    void stopUpdate();
    void follow();
    std::shared_ptr<ek::FrameAnimation> makeWing(const char* prefix);

    GamePlayS03L03* _parent;
    std::shared_ptr<ek::FrameAnimation> _dragonBlue;
    std::shared_ptr<ek::Image> _dragonShadow;
    std::shared_ptr<ek::FrameAnimation> _dragonWingLeft, _dragonWingRight;
    std::shared_ptr<ek::Image> _dragonEar;
    float _yPos = 0;
    float _vy = 0;
    float _easing = 0.09f;
    float _dragonShadowScale = 0.7f;
    bool _dragonFinish = false;
    bool _takesTaps = true;
    bool _burnt = false;
    bool _built = false;
    ek::ListenerId _enterFrameId = 0;
};

}  // namespace emberkin
