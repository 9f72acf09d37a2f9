#pragma once
// The red dragon of stage 3, level 2, its origin at its feet: body, flapping
// wings and the mouth glow it shows while drawing breath for the shot.
#include <memory>

#include "engine/Container.h"
#include "engine/FrameAnimation.h"
#include "engine/Image.h"

namespace emberkin {

class GamePlayS03L02;

class GamePlayS03L02DragonRed : public ek::Container {
  public:
    static constexpr float kRestScale = 0.6f;
    static constexpr float kShotScale = 0.8f;

    explicit GamePlayS03L02DragonRed(GamePlayS03L02* parent);
    ~GamePlayS03L02DragonRed() override;
    const char* className() const override { return "GamePlayS03L02DragonRed"; }

    // Breath-in and, 30 frames later, the shot.
    void prepareShot();

    const std::shared_ptr<ek::FrameAnimation>& body() const { return _dragonRed; }

  private:
    void onAdded();
    void blow();
    std::shared_ptr<ek::FrameAnimation> makeWing(const char* prefix);

    GamePlayS03L02* _parent;
    std::shared_ptr<ek::FrameAnimation> _dragonRed;
    std::shared_ptr<ek::FrameAnimation> _dragonWingLeft, _dragonWingRight;
    std::shared_ptr<ek::Image> _dragonFireMouth;
    bool _built = false;
};

}  // namespace emberkin
