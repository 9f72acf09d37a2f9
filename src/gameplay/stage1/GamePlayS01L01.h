/*
 * Holds the grid size and the two counts that decide when the level is won.
 */
#pragma once
// Stage 1, level 1: tap all 32 eggs as fast as possible.
#include "framework/LevelScene.h"

namespace emberkin {

class GamePlayS01L01 : public LevelScene {
  public:
    GamePlayS01L01() : LevelScene(1, 1, LevelKind::Timed) {}
    int currentPoints() const { return _currentPoints; }
    int totalPoints() const { return _totalPoints; }

  protected:
    void startGame() override;

  private:
    void onEggTouched(const std::shared_ptr<ek::Image>& egg);
    std::shared_ptr<ek::FrameAnimation> _smoke;
    unsigned _eggColumn = 8;
    unsigned _eggdRow = 4;
    // Counted up egg by egg in startGame, so it follows the grid size.
    int _totalPoints = 0;
    int _currentPoints = 0;
};

}  // namespace emberkin
