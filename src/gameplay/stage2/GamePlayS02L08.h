#pragma once
// Stage 2, level 8: fifteen black dragons pop out one at a time among three
// stony hills, each after a shorter pause; tap each one. The clock runs only
// while a dragon is coming out or waiting to be tapped.
#include <array>
#include <memory>

#include "engine/IntervalTimer.h"
#include "framework/LevelScene.h"

namespace emberkin {

class GamePlayS02L08BlackDragon;

class GamePlayS02L08 : public LevelScene {
  public:
    struct Place {
        int x, y, layer, kind, mirrored;
    };
    static constexpr int kPlaces = 12;
    static const std::array<Place, kPlaces> _dragonPlaces;

    GamePlayS02L08() : LevelScene(2, 8, LevelKind::Timed, PlayStart::NoFirstTouch) {}

    int currentPoints() const { return _currentPoints; }
    int totalPoints() const { return _totalPoints; }
    int prevRand() const { return _prevRand; }
    // The dragon out now (coming out, waiting or going in), or the last one.
    const std::shared_ptr<GamePlayS02L08BlackDragon>& current() const { return _mcHolder; }
    std::shared_ptr<GamePlayS02L08BlackDragon> dragonAt(int spot) const;

  protected:
    void startGame() override;

  private:
    // The level's turn after building and after each dragon has vanished:
    // ends the run or starts the pause before the next dragon.
    void startCount();
    void onPauseOver();
    void onDragonTouched(ek::Event& e);

    std::shared_ptr<GamePlayS02L08BlackDragon> _dragonBody;
    std::shared_ptr<GamePlayS02L08BlackDragon> _mcHolder;
    std::shared_ptr<ek::IntervalTimer> _myTimer;
    int _totalPoints = 15;
    int _currentPoints = 0;
    int _timerValue = 1000;
    int _prevRand = 0;
    int _nextRand = 0;
};

}  // namespace emberkin
