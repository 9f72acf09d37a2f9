#pragma once
// One dragon of stage 2, level 2. Its origin is its place on the ground;
// heights are negative y. Each tap on the body lifts the target height by 100,
// the target sinks 5 a frame, and the body closes a tenth of the gap each
// frame. Past 350 above the ground the dragon is free and flies off the top.
#include <functional>
#include <memory>
#include <string>

#include "engine/Container.h"
#include "engine/Event.h"
#include "engine/FrameAnimation.h"
#include "engine/Image.h"
#include "framework/ClassName.h"
#include "gameplay/stage2/DragonRing.h"

namespace emberkin {

class GamePlayS02L02Dragons : public ek::Container {
  public:
    static constexpr float kFreeHeight = -350;
    static constexpr float kTapLift = 100;
    static constexpr float kSink = 5;
    static constexpr float kFlyAwayTarget = -660;
    static constexpr float kGoneHeight = -650;

    // onFree runs once, when the dragon becomes free.
    explicit GamePlayS02L02Dragons(HillDragon color = HillDragon::Red,
                                   std::function<void()> onFree = {});
    ~GamePlayS02L02Dragons() override;
    EMBERKIN_CLASS_NAME

    HillDragon color() const { return _color; }
    float targetHeight() const { return _yPos; }
    float bodyY() const { return _dragonBody ? _dragonBody->y() : 0; }
    bool finished() const { return _dragonFinish; }
    bool updating() const { return _updating; }

  private:
    struct Look {
        float leftX, leftY, rightX, rightY, shadowX, shadowScale;
    };
    static Look lookOf(HillDragon color);

    void onBuild() override;
    void onEnter() override;
    void onBodyTouch(ek::Event& e);
    void update();
    void stopUpdate();
    void follow();
    std::shared_ptr<ek::FrameAnimation> makeWing(const std::string& side);

    HillDragon _color;
    std::function<void()> _onFree;
    Look _look;
    std::shared_ptr<ek::Image> _dragonBody;
    std::shared_ptr<ek::FrameAnimation> _dragonWingLeft, _dragonWingRight;
    std::shared_ptr<ek::Image> _dragonEar;
    std::shared_ptr<ek::Image> _dragonShadow;
    float _dragonShadowScale = 1;
    float _yPos = 0;
    float _vy = 0;
    float _easing = 0.1f;
    bool _dragonFinish = false;
    bool _updating = false;
    ek::ListenerId _bodyTouchId = 0;
};

}  // namespace emberkin
