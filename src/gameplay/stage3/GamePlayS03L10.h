#pragma once
// Stage 3, level 10: five bombs with fuses burning at five speeds; put each
// fuse out as late as you dare. The last level of the game.
#include <memory>
#include <vector>

#include "framework/LevelScene.h"

namespace emberkin {

class GamePlayS03L10Bomb;

class GamePlayS03L10 : public LevelScene {
  public:
    static constexpr int kTotalBomb = 5;

    GamePlayS03L10() : LevelScene(3, 10, LevelKind::Scored) {}

    int currentPoints() const { return _currentPoints; }
    int currentExplode() const { return _currentExplode; }
    std::shared_ptr<GamePlayS03L10Bomb> bombAt(int i) const;  // "Bomb_" + i

  protected:
    void startGame() override;
    void onFirstTouch(ek::TouchEvent& e) override;

  private:
    // Once from each bomb when it is done, with its points (0 to 20).
    void getPoint(int points);

    std::shared_ptr<GamePlayS03L10Bomb> _bomb;
    std::shared_ptr<GamePlayS03L10Bomb> _mcHolder;
    int _currentPoints = 0;
    int _currentExplode = 0;
    int _totalBomb = kTotalBomb;
    std::vector<int> _bombSpeed{5, 6, 7, 8, 9};
};

}  // namespace emberkin
