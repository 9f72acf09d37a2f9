#pragma once
// A bomb with a fuse of 30 rope segments that burns from the top down; tapping
// the bomb puts the fuse out, and the less rope is left the more it earns.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Container.h"
#include "engine/FrameAnimation.h"
#include "engine/Image.h"
#include "engine/Tween.h"
#include "framework/ClassName.h"

namespace emberkin {

class GamePlayS03L10Bomb : public ek::Container {
  public:
    static constexpr int kTotalRope = 30;
    static constexpr float kRopeStep = 9;

    // onDone: called once when the bomb is put out or has exploded, with its
    // points.
    explicit GamePlayS03L10Bomb(std::function<void(int)> onDone, int speed = 5);
    EMBERKIN_CLASS_NAME

    // Lights the fuse.
    void startBurn();

    // Points of a bomb put out while segment `fuseCount` burns.
    static int pointsFor(int fuseCount) { return fuseCount > 10 ? fuseCount - 10 : 0; }

    int speed() const { return _speed; }
    int fuseCount() const { return _fuseCount; }
    bool fired() const { return _fired; }
    bool done() const { return _done; }
    int currentPoints() const { return _currentPoints; }
    std::shared_ptr<ek::Image> rope(int k) const;  // segment "Rope_" + k, k = 1 to 30

  protected:
    void onEnter() override;

  private:
    void burnStep();
    void putOut();
    void explode();
    void report(int points);
    void stopTweens();

    std::function<void(int)> _onDone;
    int _speed;
    int _totalRope = kTotalRope;
    int _fuseCount = 0;
    bool _fired = false;
    bool _done = false;
    int _currentPoints = 0;
    std::shared_ptr<ek::Image> _rope;
    std::shared_ptr<ek::Image> _mcHolder;
    std::vector<std::shared_ptr<ek::Image>> _ropes;  // index k - 1
    std::shared_ptr<ek::FrameAnimation> _bomb;
    std::shared_ptr<ek::FrameAnimation> _fuse;
    ek::ListenerId _bombTouch = 0;
};

}  // namespace emberkin
