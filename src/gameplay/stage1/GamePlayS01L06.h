#pragma once
// Stage 1, level 6: steal the black egg from the sleeping dragon. Each tap on
// the green dragon is one step: eight to the egg, eight back carrying it, and
// a last one that drops it by the bush. The black dragon wakes now and then;
// a step while it watches fails the run.
#include <array>
#include <memory>

#include "framework/LevelScene.h"
#include "framework/WalkCycle.h"
#include "gameplay/stage1/GamePlayS01L06TextZ.h"

namespace emberkin {

class GamePlayS01L06 : public LevelScene {
  public:
    enum class DragonState { Asleep, Waking, Watching, Angry };

    GamePlayS01L06() : LevelScene(1, 6, LevelKind::Timed) {}

    int currentPoints() const { return _currentPoints; }
    int totalPoints() const { return _totalPoints; }
    bool dragonFinish() const { return _dragonFinish; }
    DragonState dragonState() const { return _state; }
    int sleepPos() const { return _dragonSleepPos; }
    // When the current sleeping spell ends (runtime clock, ms).
    double wakeAtMs() const { return _wakeAt; }

  protected:
    void startGame() override;
    void onFirstTouch(ek::TouchEvent& e) override;

  private:
    void addBalloon();
    void startBalloonBeat();
    void startSleepSpell();
    void onWaking();
    void startWatch();
    void endWatch();
    void caught();
    void onWalkerTapped();
    void onFrame();

    std::shared_ptr<ek::Image> _egg;
    std::shared_ptr<WalkCycle> _dragonWalk;
    std::shared_ptr<ek::FrameAnimation> _dragonSleep;
    std::shared_ptr<GamePlayS01L06TextZ> _zText;
    int _totalPoints = 16;
    int _currentPoints = 0;
    std::shared_ptr<ek::IntervalTimer> _myTimerZ;
    std::shared_ptr<ek::IntervalTimer> _myTimerSleep;
    int _dragonSleepPos = -1;
    static constexpr std::array<int, 8> _dragonSleepARRAY = {1900, 2900, 3900, 2900,
                                                             1900, 2900, 3900, 4900};
    bool _dragonFinish = false;

    ek::ListenerId _walkListener = 0;
    bool _carrying = false;
    bool _watching = false;
    DragonState _state = DragonState::Asleep;
    double _wakeAt = 0;
};

}  // namespace emberkin
