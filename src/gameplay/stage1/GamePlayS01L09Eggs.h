#pragma once
// One egg of level 9: it cracks on its own schedule of three random delays
// and hatches at the end of it, unless another egg has hatched first.
#include <functional>
#include <memory>
#include <string>

#include "engine/Container.h"
#include "engine/FrameAnimation.h"
#include "engine/Image.h"
#include "engine/IntervalTimer.h"
#include "framework/ClassName.h"

namespace emberkin {

class GamePlayS01L09Eggs : public ek::Container {
  public:
    // What an egg needs from its level.
    struct Links {
        // True while no egg has hatched: only then may an egg at the end of
        // its schedule hatch.
        std::function<bool()> mayHatch;
        // This egg has hatched (no other may from now on; the clock starts).
        std::function<void()> onHatch;
    };

    // color: "Egg_Red", "Egg_Blue", "Egg_Green", "Egg_Brown" or "Egg_Black".
    explicit GamePlayS01L09Eggs(Links links, const std::string& color = "Egg_Red");
    EMBERKIN_CLASS_NAME

    // Advances the schedule by one stage; called once to begin, then by the
    // egg's own delay.
    void startHatch();
    // True for the hatched egg. Any other egg is crushed by the question.
    bool checkHatchEgg();
    // Stops and drops the running delay.
    void stopTimer();

    const std::string& color() const { return _color; }
    int eggCondition() const { return _eggCondition; }
    bool hatched() const { return _eggHatch->visible(); }
    bool crushed() const { return _eggCrush->visible(); }
    bool delayRunning() const { return _myTimer && _myTimer->running(); }
    int lastDelay() const { return _rand; }
    int crackFrame() const { return _eggCrack->visible() ? _eggCrack->currentFrame() + 1 : 0; }

  protected:
    void onLeave() override;

  private:
    void hatch();
    void crush();

    Links _links;
    std::string _color;
    std::shared_ptr<ek::Image> _eggBase;
    std::shared_ptr<ek::FrameAnimation> _eggCrack;
    std::shared_ptr<ek::Image> _eggHatch;
    std::shared_ptr<ek::Image> _eggCrush;
    int _eggCondition = 0;
    bool _eggTouchAble = false;
    int _rand = 0;
    std::shared_ptr<ek::IntervalTimer> _myTimer;
};

}  // namespace emberkin
