#pragma once
// The black dragon of the stump level: it vanishes in a puff of smoke, is put
// on the next stump by the level while hidden, and pops out again.
#include <functional>
#include <memory>

#include "engine/Container.h"
#include "engine/FrameAnimation.h"
#include "framework/ClassName.h"

namespace emberkin {

class GamePlayS03L07DragonBlack : public ek::Container {
  public:
    // onHidden: called while the dragon is hidden in smoke, to move it.
    explicit GamePlayS03L07DragonBlack(std::function<void()> onHidden);
    EMBERKIN_CLASS_NAME

    // Starts the move when the dragon is ready; ignored while it moves.
    void dragonHide();
    void toRight();
    void toLeft();

    bool dragonClicked() const { return _dragonClicked; }
    bool dragonReverse() const { return _dragonReverse; }

  protected:
    void onEnter() override;

  private:
    static void rewind(ek::FrameAnimation& clip);
    static void showFromStart(ek::FrameAnimation& clip);

    std::function<void()> _onHidden;
    std::shared_ptr<ek::FrameAnimation> _dragonMC;
    std::shared_ptr<ek::FrameAnimation> _dragonMC2;
    std::shared_ptr<ek::FrameAnimation> _firstEffect;
    std::shared_ptr<ek::FrameAnimation> _secondEffect;
    bool _dragonClicked = false;
    bool _dragonReverse = false;
};

}  // namespace emberkin
