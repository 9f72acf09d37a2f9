#pragma once
// A tree of stage 2, level 3: tests itself every frame against the level's
// fireball and, the first time they overlap, catches fire once.
#include <functional>
#include <memory>

#include "engine/Container.h"
#include "engine/Event.h"
#include "engine/FrameAnimation.h"
#include "framework/ClassName.h"

namespace emberkin {

class GamePlayS02L03Trees : public ek::Container {
  public:
    // fireBall: the level's fireball, or null while there is none; onFire runs
    // once, when this tree catches fire.
    GamePlayS02L03Trees(std::function<const ek::DisplayObject*()> fireBall,
                        std::function<void()> onFire);
    ~GamePlayS02L03Trees() override;
    EMBERKIN_CLASS_NAME

    // Two displayed objects touch when their bounds, both in the coordinates of
    // the display tree's root, intersect; false if either is absent.
    static bool simpleHitTestObject(const ek::DisplayObject* a, const ek::DisplayObject* b);

    bool burning() const { return _fireTorch != nullptr; }

  private:
    void onBuild() override;
    void onEnter() override;
    void test();
    void catchFire();

    std::function<const ek::DisplayObject*()> _fireBall;
    std::function<void()> _onFire;
    std::shared_ptr<ek::FrameAnimation> _treeBranch;
    std::shared_ptr<ek::FrameAnimation> _fireTorch;
};

}  // namespace emberkin
