#pragma once
// Stage 3, level 3: tap the blue dragon up through four lanes of fire that the
// red dragons on the branches shoot across the screen.
#include <memory>
#include <vector>

#include "framework/LevelScene.h"

namespace emberkin {

class GamePlayS03L03DragonBlue;
class GamePlayS03L03DragonRed;

class GamePlayS03L03 : public LevelScene {
  public:
    GamePlayS03L03() : LevelScene(3, 3, LevelKind::Timed) {}
    ~GamePlayS03L03() override;

    bool gameFinished() const { return _gameFinish; }

  protected:
    void startGame() override;

  private:
    // A red dragon's fireball touched the blue dragon.
    void getFired();
    // The blue dragon has left the top of the screen.
    void dragonFinish();

    std::shared_ptr<GamePlayS03L03DragonBlue> _dragonBlue;
    std::shared_ptr<GamePlayS03L03DragonRed> _dragonRed;
    bool _gameFinish = false;
};

}  // namespace emberkin
