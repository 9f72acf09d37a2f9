#pragma once
// Stage 1, level 3: hop the red dragon to the runaway egg, carry it home and
// toss it into the nest.
#include "framework/LevelScene.h"
#include "framework/WalkCycle.h"

namespace emberkin {

class GamePlayS01L03 : public LevelScene {
  public:
    GamePlayS01L03() : LevelScene(1, 3, LevelKind::Timed) {}
    int currentPoints() const { return _currentPoints; }

  protected:
    void startGame() override;

  private:
    void onDragonTapped();
    void tossEgg();

    std::shared_ptr<ek::Image> _egg;
    std::shared_ptr<WalkCycle> _dragonWalk;
    ek::ListenerId _walkListener = 0;
    int _totalPoints = 14;
    int _currentPoints = 0;
};

}  // namespace emberkin
