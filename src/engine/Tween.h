#pragma once
// Tweens, delayed calls and the physics-properties mode.
//
// Durations and delays count frames (60 a second) unless `useSeconds` is set,
// in which case they are converted to frames. A tween belongs to the object it
// drives: it holds only a weak reference, and dies silently with the object.
// A tween or delayed call with an `owner` dies silently with its owner too.
//
// Take-over: when a tween starts (after its delay), every property it drives is
// taken away from the other running tweens of the same object; a tween left
// with no property ends without its completion callback.
//
// A tween created from inside another tween's callback first advances in the
// next frame; one created elsewhere advances in the coming tween phase.
#include <functional>
#include <memory>
#include <vector>

#include "engine/DisplayObject.h"
#include "engine/Easing.h"
#include "engine/TweenTypes.h"

namespace ek {

float getProp(const DisplayObject& o, Prop p);
void setProp(DisplayObject& o, Prop p, float v);

class TweenManager;
struct TweenCore;

class Tween : public std::enable_shared_from_this<Tween> {
  public:
    // Ends the tween at once, without callbacks.
    void kill();
    // Plays back from where it is towards its start along the same curve, then
    // calls onReverseComplete. Also works after the tween has completed.
    void reverse();
    // Plays forwards again (after a reverse).
    void play();
    bool isActive() const { return active_; }
    bool isReversed() const { return reversed_; }
    // Linear progress of the current play, 0 to 1.
    float progress() const;
    DisplayObject* target() const { return target_.lock().get(); }

    // Internal, used by TweenManager.
    struct Track {
        Prop prop;
        float from, to;
        PhysicsAxis axis;
        float velocity;  // physics: current velocity per frame
    };
    Tween(std::weak_ptr<TweenCore> core, std::weak_ptr<DisplayObject> target, float durationFrames,
          TweenOptions opts);
    bool step();  // one frame; returns false when it is over
    bool hasTarget() const { return hasTarget_; }
    bool hasOwner() const { return hasOwner_; }
    bool targetGone() const { return hasTarget_ && target_.expired(); }
    bool ownerGone() const { return hasOwner_ && opts_.owner.expired(); }
    DisplayObject* owner() const { return opts_.owner.lock().get(); }
    bool started() const { return started_; }
    void dropProp(Prop p);
    bool hasProp(Prop p) const;
    bool noTracksLeft() const { return hasTarget_ && tracks_.empty() && !isCall_; }

  private:
    friend class TweenManager;
    void start(DisplayObject& t);
    void apply(DisplayObject& t, float linear);
    std::weak_ptr<TweenCore> core_;
    friend struct TweenCore;
    std::weak_ptr<DisplayObject> target_;
    const DisplayObject* key_ = nullptr;  // the target's address, for the core's index
    bool hasTarget_;
    bool hasOwner_;
    float duration_;
    float delay_;
    TweenOptions opts_;
    std::vector<Track> tracks_;
    bool physics_ = false;
    bool isCall_ = false;
    bool fromMode_ = false;
    std::function<void()> call_;
    float clock_ = 0;     // frames since creation
    float playTime_ = 0;  // frames into the play, delay excluded
    bool started_ = false;
    bool active_ = true;
    bool reversed_ = false;
    int lastCycle_ = 0;
};

using TweenPtr = std::shared_ptr<Tween>;

class TweenManager {
  public:
    TweenManager();
    ~TweenManager();

    using Props = TweenProps;
    // Tweens the properties from their values when the tween starts to these.
    TweenPtr to(const DisplayObjectPtr& target, float duration, Props props,
                TweenOptions opts = {});
    // Sets the properties to these values now and tweens them back to their
    // current values.
    TweenPtr from(const DisplayObjectPtr& target, float duration, Props props,
                  TweenOptions opts = {});
    TweenPtr physics(const DisplayObjectPtr& target, float duration,
                     std::vector<std::pair<Prop, PhysicsAxis>> axes, TweenOptions opts = {});
    // Calls fn after `delay` frames (or seconds). Cancel with kill().
    TweenPtr delayedCall(float delay, std::function<void()> fn, bool useSeconds = false,
                         std::weak_ptr<DisplayObject> owner = {});

    void killTweensOf(const DisplayObject* target);
    // Kills tweens driving `root` or anything inside it, and delayed calls and
    // tweens owned by any of those objects.
    void killTweensOfTree(const DisplayObject* root);
    // Kills the tweens and delayed calls owned by `owner` (not those driving it).
    void killTweensOwnedBy(const DisplayObject* owner);
    void killAll();
    bool isTweening(const DisplayObject* target) const;
    std::size_t activeCount() const;

    // One frame for every running tween.
    void advanceFrame();

  private:
    friend class Tween;
    TweenPtr add(TweenPtr t);
    std::shared_ptr<TweenCore> core_;
};

}  // namespace ek
