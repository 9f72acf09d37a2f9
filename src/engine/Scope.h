#pragma once
// What a display object starts, it starts in its scope. Read this first:
//
//   1. Everything started through the scope stops when the object leaves the
//      stage (it, or any ancestor, is removed): listeners it put on other
//      objects and on the stage, its per-frame handler, interval timers,
//      tweens and delayed calls, frame animations on the animation clock. It
//      also stops when the object is destroyed. Its onEnter() may start
//      things again when it is added again; moving an object to another parent
//      is a leave followed by an enter.
//   2. A callback that captures an object (its `this`, a raw pointer, a
//      reference) lives in that object's scope, or holds a weak reference and
//      checks it. Then no callback can reach a destroyed object.
//   3. A child never captures its parent: the parent hands it callbacks at
//      construction, which the child calls only while it is on the stage (from
//      its own touch listeners or its scope), or the child sends events that
//      bubble up. A touch is dropped when its object leaves the stage.
//   4. Nothing empties a global clock or manager to clean up after one object.
//
// Every display object offers these as members (listen, listenStage,
// onEnterFrame, makeTimer, tweenTo, tweenFrom, physics, delayedCall,
// playAnimation), and the hooks onBuild() (once, to make the children),
// onEnter() (each entry, to start) and onLeave() (each exit, to tidy up).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/TweenTypes.h"

namespace ek {

class DisplayObject;
class FrameAnimation;
class IntervalTimer;
class Tween;

class Scope {
  public:
    explicit Scope(DisplayObject& owner) : owner_(owner) {}
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    // A listener on another object (or on the owner itself), removed on leave.
    ListenerId listen(DisplayObject& target, const std::string& type, Listener fn);
    // A listener on the stage the owner is on; 0 (and nothing) when the owner
    // is not on the stage.
    ListenerId listenStage(const std::string& type, Listener fn);
    // Removes a listener made by listen() or listenStage().
    void unlisten(ListenerId id);

    // The owner's one per-frame handler (a new one replaces the old one).
    void onEnterFrame(std::function<void()> fn);
    void stopEnterFrame();
    bool hasEnterFrame() const { return enterFrameId_ != 0; }

    // An interval timer (not started) that is stopped on leave. The scope keeps
    // it alive while it runs, so a started timer needs no other owner.
    std::shared_ptr<IntervalTimer> makeTimer(double delayMs, int repeatCount = 0);

    // Tweens and delayed calls owned by the owner: killed on leave, and they
    // die silently with the owner.
    std::shared_ptr<Tween> tweenTo(const std::shared_ptr<DisplayObject>& target, float duration,
                                   TweenProps props, TweenOptions opts = {});
    std::shared_ptr<Tween> tweenFrom(const std::shared_ptr<DisplayObject>& target, float duration,
                                     TweenProps props, TweenOptions opts = {});
    std::shared_ptr<Tween> physics(const std::shared_ptr<DisplayObject>& target, float duration,
                                   std::vector<std::pair<Prop, PhysicsAxis>> axes,
                                   TweenOptions opts = {});
    std::shared_ptr<Tween> delayedCall(float delay, std::function<void()> fn,
                                       bool useSeconds = false);

    // Registers a frame animation with the animation clock (and plays it, for
    // playAnimation); on leave it is taken off the clock again.
    void addAnimation(const std::shared_ptr<FrameAnimation>& anim);
    void playAnimation(const std::shared_ptr<FrameAnimation>& anim);

    // Stops everything above (called on leave).
    void stopAll();

  private:
    struct Listening {
        std::weak_ptr<DisplayObject> target;
        ListenerId id;
    };
    DisplayObject& owner_;
    std::vector<Listening> listening_;
    ListenerId enterFrameId_ = 0;
    std::vector<std::shared_ptr<IntervalTimer>> timers_;
    std::vector<std::weak_ptr<FrameAnimation>> animations_;
    bool ownsTweens_ = false;
};

}  // namespace ek
