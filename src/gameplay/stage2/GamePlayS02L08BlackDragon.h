#pragma once
// One black dragon of stage 2, level 8, sitting at its spot among the hills:
// it puffs in, comes out, waits for a tap, goes back in and puffs out, then
// tells the level that it has vanished.
#include <functional>
#include <memory>

#include "engine/Container.h"
#include "engine/FrameAnimation.h"
#include "framework/ClassName.h"

namespace emberkin {

class GamePlayS02L08BlackDragon : public ek::Container {
  public:
    // kind 0 uses the level's own body frames, kind 1 the walker's poof frames;
    // mirrored (kind 1 only) flips the body. onVanished runs each time the
    // dragon has gone in and its smoke has cleared.
    explicit GamePlayS02L08BlackDragon(int type = 1, int rotate = 0,
                                       std::function<void()> onVanished = {});
    EMBERKIN_CLASS_NAME

    void dragonSpawn();
    void onClicked();
    bool clickAble() const { return _clickAble; }

    int type() const { return _type; }

  private:
    void onEnter() override;
    std::shared_ptr<ek::FrameAnimation> makePart(std::vector<ek::TexturePtr> frames);
    void replay(const std::shared_ptr<ek::FrameAnimation>& anim);

    std::function<void()> _onVanished;
    int _type;
    int _rotate;
    std::shared_ptr<ek::FrameAnimation> _dragonBody1;
    std::shared_ptr<ek::FrameAnimation> _dragonBody2;
    std::shared_ptr<ek::FrameAnimation> _firstEffect;
    std::shared_ptr<ek::FrameAnimation> _secondEffect;
    bool _clickAble = false;
};

}  // namespace emberkin
