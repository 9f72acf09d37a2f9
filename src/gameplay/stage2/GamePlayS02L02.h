#pragma once
// Stage 2, level 2: tap five flapping dragons up into the sky.
#include <memory>
#include <vector>

#include "framework/LevelScene.h"

namespace emberkin {

class GamePlayS02L02Dragons;

class GamePlayS02L02 : public LevelScene {
  public:
    GamePlayS02L02() : LevelScene(2, 2, LevelKind::Timed) {}

    unsigned totalWinner() const { return _totalWinner; }

  protected:
    void startGame() override;

  private:
    // Once for each dragon, when it is free.
    void DragonFinish();

    unsigned _totalWinner = 0;
};

}  // namespace emberkin
