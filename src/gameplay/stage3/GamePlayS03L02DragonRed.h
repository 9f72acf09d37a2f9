#pragma once
// The red dragon of stage 3, level 2, its origin at its feet: body, flapping
// wings and the mouth glow it shows while drawing breath for the shot.
#include <functional>
#include <memory>

#include "engine/Container.h"
#include "engine/FrameAnimation.h"
#include "engine/Image.h"
#include "framework/ClassName.h"

namespace emberkin {

class GamePlayS03L02DragonRed : public ek::Container {
  public:
    static constexpr float kRestScale = 0.6f;
    static constexpr float kShotScale = 0.8f;

    // onBlow: the moment the fireball leaves the mouth.
    explicit GamePlayS03L02DragonRed(std::function<void()> onBlow);
    ~GamePlayS03L02DragonRed() override;
    EMBERKIN_CLASS_NAME

    // Breath-in and, 30 frames later, the shot.
    void prepareShot();

  protected:
    void onBuild() override;
    void onEnter() override;

  private:
    void blow();
    std::shared_ptr<ek::FrameAnimation> makeWing(const char* prefix);

    std::function<void()> _onBlow;
    std::shared_ptr<ek::FrameAnimation> _dragonRed;
    std::shared_ptr<ek::FrameAnimation> _dragonWingLeft, _dragonWingRight;
    std::shared_ptr<ek::Image> _dragonFireMouth;
};

}  // namespace emberkin
