/*
 * An accepted tap moves one dragon a step, counted under its name. A dragon's last step adds to
 * _totalWinner, and the fifth winner starts _myTimer, whose tick stops the clock and ends the
 * level.
 */
#pragma once
// Stage 2, level 1: tap five walking dragons across the finish line.
#include <memory>
#include <string>

#include "engine/IntervalTimer.h"
#include "framework/LevelScene.h"

namespace emberkin {

class WalkCycle;

class GamePlayS02L01 : public LevelScene {
  public:
    GamePlayS02L01() : LevelScene(2, 1, LevelKind::Timed) {}

    unsigned totalWinner() const { return _totalWinner; }
    // Accepted taps of the dragon of that name ("Dragon_Red", ...), 0 if unknown.
    unsigned stepsOf(const std::string& name) const;
    bool endDelayRunning() const { return _myTimer && _myTimer->running(); }
    double endDelayMs() const { return _myTimer ? _myTimer->delay() : 0; }

  protected:
    void startGame() override;

  private:
    void addDragon(const std::string& color, const std::string& name, float x, float y);
    void onDragonTouched(const std::string& name);
    void onDragonFinished(const std::string& name);
    // Points at the member that counts this dragon's steps; null for an unknown name.
    unsigned* stepCounter(const std::string& name);
    // Gives 3 for black and brown, 5 for the rest. A 3 for the last dragon to finish also picks
    // the longer end delay, 900 ms instead of 500.
    static unsigned tapsToFinish(const std::string& name);

    std::shared_ptr<ek::IntervalTimer> _myTimer;
    unsigned _dragonBlackStep = 0;
    unsigned _dragonBrownStep = 0;
    unsigned _dragonRedStep = 0;
    unsigned _dragonBlueStep = 0;
    unsigned _dragonGreenStep = 0;
    unsigned _totalWinner = 0;
    std::shared_ptr<WalkCycle> _mcHolder;
};

}  // namespace emberkin
