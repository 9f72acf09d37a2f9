#pragma once
// The black dragon of the stump level: it vanishes in a puff of smoke, is put
// on the next stump by the level while hidden, and pops out again.
#include <memory>

#include "engine/Container.h"
#include "engine/FrameAnimation.h"

namespace emberkin {

class GamePlayS03L07;

class GamePlayS03L07DragonBlack : public ek::Container {
  public:
    explicit GamePlayS03L07DragonBlack(GamePlayS03L07* parentClass);
    const char* className() const override { return "GamePlayS03L07DragonBlack"; }

    // Starts the move when the dragon is ready; ignored while it moves.
    void dragonHide();
    void toRight();
    void toLeft();

    bool dragonClicked() const { return _dragonClicked; }
    bool dragonReverse() const { return _dragonReverse; }
    const std::shared_ptr<ek::FrameAnimation>& dragonMC() const { return _dragonMC; }

  private:
    static void rewind(ek::FrameAnimation& clip);
    static void showFromStart(ek::FrameAnimation& clip);

    GamePlayS03L07* _parentClass;
    std::shared_ptr<ek::FrameAnimation> _dragonMC;
    std::shared_ptr<ek::FrameAnimation> _dragonMC2;
    std::shared_ptr<ek::FrameAnimation> _firstEffect;
    std::shared_ptr<ek::FrameAnimation> _secondEffect;
    bool _dragonClicked = false;
    bool _dragonReverse = false;
};

}  // namespace emberkin
