#pragma once
// A dragon that takes one step each time its level asks: the red one hops, the
// blue one slides, the green one rolls a loop, the brown one burrows and comes
// up further on, the black one vanishes in smoke and reappears further on.
//
// The origin is the dragon's centre. It builds its pictures when it is added
// to the stage and is ready for a step from then on; a step cannot be
// interrupted, and a call to onClicked() during one is ignored. The walker
// handles no input itself: the level listens for taps and asks clickAble().
// Removal from the stage abandons a step under way and stops everything the
// walker started (timer, tweens, animations).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Container.h"
#include "engine/FrameAnimation.h"
#include "engine/IntervalTimer.h"
#include "framework/ClassName.h"

namespace emberkin {

class WalkCycle : public ek::Container {
  public:
    // Where the walker takes its frames from, by name prefix, sorted by name.
    using FrameSource = std::function<std::vector<ek::TexturePtr>(const std::string& prefix)>;

    // An unknown colour walks as the red dragon.
    explicit WalkCycle(const std::string& color = "red",
                       const std::string& atlas = "GamePlay01Atlas", unsigned int speed = 1);
    // The same, with frames from `frames` instead of the loaded atlas.
    WalkCycle(const std::string& color, const std::string& atlas, unsigned int speed,
              FrameSource frames);

    // Starts one step if the walker is ready; otherwise does nothing.
    void onClicked();
    // Turns the walker about: mirrors it and sends the next steps the other way.
    void doReverse();
    bool clickAble() const { return _dragonClicked; }

    const std::string& dragonColor() const { return _dragonColor; }
    const std::string& dragonAtlas() const { return _dragonAtlas; }
    unsigned int dragonSpeed() const { return _dragonSpeed; }
    bool dragonReverse() const { return _dragonReverse; }

    EMBERKIN_CLASS_NAME

    // True while the walker is ready for a step; false during a step and while
    // it is off the stage.
    bool _dragonClicked = false;

  protected:
    void onBuild() override;
    void onEnter() override;
    void onLeave() override;

  private:
    enum class Kind { Red, Blue, Green, Brown, Black };

    void build();
    void buildRed();
    void buildBlueOrGreen(const std::string& prefix);
    void buildBrown();
    void buildBlack();
    // Puts every picture back into its resting state, the body shown.
    void restPose();

    ek::FrameAnimationPtr makeAnimation(std::vector<ek::TexturePtr> frames, float fps, bool shown);
    void onComplete(const ek::FrameAnimationPtr& anim, std::function<void()> fn);
    // Plays an animation once from its first frame and shows it.
    void startOnce(const ek::FrameAnimationPtr& anim);
    // Back to the first frame, held, and hidden or shown.
    static void rest(const ek::FrameAnimationPtr& anim, bool shown);
    float forward() const { return _dragonReverse ? -1.0f : 1.0f; }
    void stepDone();

    std::string _dragonColor;
    std::string _dragonAtlas;
    unsigned int _dragonSpeed;
    bool _dragonReverse = false;
    Kind _kind = Kind::Red;
    FrameSource _frames;
    bool _stepping = false;
    float _groundY = 0;  // the walker's y when the step under way began

    ek::FrameAnimationPtr _dragonMC;
    ek::FrameAnimationPtr _dragonMC2;
    ek::FrameAnimationPtr _firstEffect;
    ek::FrameAnimationPtr _secondEffect;
    std::shared_ptr<ek::IntervalTimer> _myTimer;
};

}  // namespace emberkin
