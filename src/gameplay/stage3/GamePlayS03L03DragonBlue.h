#pragma once
// The blue dragon of stage 3, level 3, its container on the ground: each tap
// on the body lifts the target height by 90, which sinks back 5 a frame; past
// 500 above the ground it flies off the top on its own.
#include <functional>
#include <memory>

#include "engine/Container.h"
#include "engine/FrameAnimation.h"
#include "engine/Image.h"
#include "framework/ClassName.h"

namespace emberkin {

class GamePlayS03L03DragonBlue : public ek::Container {
  public:
    static constexpr float kTapLift = 90;
    static constexpr float kSink = 5;
    static constexpr float kFinishHeight = -500;
    static constexpr float kFlyOffTarget = -710;
    static constexpr float kGoneHeight = -700;

    // onFlownOff: the dragon has left the top of the screen.
    explicit GamePlayS03L03DragonBlue(std::function<void()> onFlownOff);
    ~GamePlayS03L03DragonBlue() override;
    EMBERKIN_CLASS_NAME

    // Freezes the dragon as burnt.
    void stopDragon();

    // The hit box the fireballs are tested against (made when the dragon is
    // first on the stage).
    const std::shared_ptr<ek::Image>& hitBox() const { return _dragonCollision; }
    float bodyY() const { return _dragonBlue ? _dragonBlue->y() : 0; }
    float targetHeight() const { return _yPos; }
    bool finishing() const { return _dragonFinish; }
    bool burnt() const { return _burnt; }

  protected:
    void onBuild() override;
    void onEnter() override;

  private:
    void onBodyTouch(ek::Event& e);
    void update();
    void stopUpdate();
    void follow();
    std::shared_ptr<ek::FrameAnimation> makeWing(const char* prefix);

    std::function<void()> _onFlownOff;
    std::shared_ptr<ek::FrameAnimation> _dragonBlue;
    std::shared_ptr<ek::Image> _dragonCollision;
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
};

}  // namespace emberkin
