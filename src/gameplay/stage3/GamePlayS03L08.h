#pragma once
// Stage 3, level 8: tap the stump with the fish; the black dragon pops over
// and eats it, nineteen times, each meal a little faster.
#include <memory>
#include <string>

#include "framework/LevelScene.h"

namespace emberkin {

class GamePlayS03L08 : public LevelScene {
  public:
    // The stump that carries the fish and takes the next tap; Nothing while a
    // meal plays.
    enum class Stump { Left, Center, Right, Nothing };

    GamePlayS03L08() : LevelScene(3, 8, LevelKind::Timed) {}

    Stump side() const { return _side; }
    int currentEat() const { return _currentEat; }
    // The base of a stump, or null.
    std::shared_ptr<ek::Image> base(Stump stump) const;
    // "Left", "Center" or "Right" (the bases are "TreeBase_" + name).
    static const char* stumpName(Stump stump);
    // The x of a stump: 440, 640 or 840.
    static float stumpX(Stump stump);
    // The stump standing at x.
    static Stump stumpAt(float x);

  protected:
    void startGame() override;

  private:
    void placeFish(Stump dragonStump);
    void moveDragon(Stump stump);
    void onMealEnd();

    std::shared_ptr<ek::Image> _treeBase;
    std::shared_ptr<ek::FrameAnimation> _dragonBlack;
    std::shared_ptr<ek::FrameAnimation> _fish;
    std::shared_ptr<ek::FrameAnimation> _firstEffect;
    std::shared_ptr<ek::FrameAnimation> _secondEffect;
    int _currentEat = 0;
    int _totalEat = 19;
    Stump _side = Stump::Nothing;
};

}  // namespace emberkin
