#pragma once
// Stage 3, level 4: hop the green dragon ten times from the left branch to the
// right one while logs roll in; a log that really touches it knocks it back.
#include <memory>

#include "framework/LevelScene.h"

namespace emberkin {

class GamePlayS03L04Logs;

class GamePlayS03L04 : public LevelScene {
  public:
    static constexpr int kLogSpeed = 200;
    static constexpr double kSpawnMs = 2000;

    GamePlayS03L04() : LevelScene(3, 4, LevelKind::Timed) {}
    ~GamePlayS03L04() override;

    // A log has hit the dragon: back to the last landing point, and a blink.
    void getHit();

    // Where the dragon stands after k completed hops.
    static ek::Point landingPoint(int k);

    int currentPoints() const { return _currentPoints; }
    bool ready() const { return _dragonClicked; }

  protected:
    void startGame() override;
    void onFirstTouch(ek::TouchEvent& e) override;

  private:
    void onDragonTouch(ek::Event& e);
    void spawnLog();
    void hop();
    void hopComplete();

    std::shared_ptr<ek::Image> _dragonGreen;
    std::shared_ptr<GamePlayS03L04Logs> _log;
    std::shared_ptr<ek::Image> _branchLeft, _branchRight;
    std::shared_ptr<ek::Image> _leavesLeft, _leavesRight;
    std::shared_ptr<ek::IntervalTimer> _myTimer;
    int _currentPoints = 0;
    int _totalPoints = 10;
    bool _dragonClicked = true;
};

}  // namespace emberkin
