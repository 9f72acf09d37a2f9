#pragma once
// One dragon of stage 2, level 10. Rubbing makes it sleepier; on its own it
// wakes by one point a frame. At 1000 it falls asleep for five seconds, sends
// up "Z" balloons, and wakes again almost asleep (990). Its eyes show how
// sleepy it is. The container's position is the dragon's centre.
#include <functional>
#include <memory>
#include <string>

#include "engine/Container.h"
#include "engine/Image.h"
#include "engine/IntervalTimer.h"
#include "framework/ClassName.h"
#include "gameplay/stage2/DragonRing.h"

namespace emberkin {

class GamePlayS02L10TextZ;

class GamePlayS02L10Dragons : public ek::Container {
  public:
    static constexpr int kAsleep = 1000;
    static constexpr int kWakePoints = 990;
    static constexpr int kRubPoints = 10;

    // onStatus hears in every update of the dragon whether it sleeps.
    using StatusReport = std::function<void(HillDragon color, bool sleeping)>;
    explicit GamePlayS02L10Dragons(HillDragon color = HillDragon::Red, StatusReport onStatus = {});
    ~GamePlayS02L10Dragons() override;
    EMBERKIN_CLASS_NAME

    void addSleepPoint();
    // Stops the update and the wake timer: the dragon stays as it is.
    void forceStop();

    // The eye frame shown for a sleepiness (1 to 4), or 0 for hidden eyes.
    static int eyeFrameFor(int pointSleep);

    HillDragon color() const { return _color; }
    int pointSleep() const { return _pointSleep; }
    bool dragonSleep() const { return _dragonSleep; }
    bool updating() const { return _updating; }
    const std::shared_ptr<ek::Image>& eyes() const { return _dragonEyes; }
    int eyeFrame() const { return _eyeFrame; }

  private:
    void onEnter() override;
    void onLeave() override;
    void startUpdate();
    void stopUpdate();
    void update();
    void showEyes(int frame);
    void addBalloon();
    void wake();

    HillDragon _color;
    StatusReport _onStatus;
    std::shared_ptr<ek::Image> _dragonBody;
    std::shared_ptr<ek::Image> _dragonEyes;
    std::vector<ek::TexturePtr> _eyeFrames;
    std::shared_ptr<GamePlayS02L10TextZ> _zText;
    std::shared_ptr<ek::IntervalTimer> _myTimerZ1;
    std::shared_ptr<ek::IntervalTimer> _myTimerZ2;
    int _pointSleep = 0;
    int _eyeFrame = 0;
    bool _dragonSleep = false;
    bool _removed = false;
    bool _updating = false;
};

}  // namespace emberkin
