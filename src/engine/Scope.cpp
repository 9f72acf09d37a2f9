/*
 * Ties listeners, timers, tweens and animations to one owning display object so they can be ended
 * together. Listener targets and animations are held weakly and expired entries are swept out when
 * new ones are added, while timers are held strongly. Tweens are not listed here: they carry the
 * owner as a tag, by which stopAll finds them. The scope stays usable after stopAll.
 */
#include "engine/Scope.h"

#include <algorithm>

#include "engine/Runtime.h"

namespace ek {

Scope::~Scope() {
    // Tweens and animations hold the owner weakly and drop out by themselves;
    // timers stop when they are released.
    for (auto& l : listening_)
        if (auto t = l.target.lock()) t->removeEventListener(l.id);
}

ListenerId Scope::listen(DisplayObject& target, const std::string& type, Listener fn) {
    // The target must be owned by a shared_ptr, otherwise this reference is empty and the scope
    // cannot remove the listener later.
    auto weak = target.weak_from_this();
    ListenerId id = target.addEventListener(type, std::move(fn));
    std::erase_if(listening_, [](const Listening& l) { return l.target.expired(); });
    listening_.push_back({weak, id});
    return id;
}

ListenerId Scope::listenStage(const std::string& type, Listener fn) {
    Stage* s = owner_.stage();
    // An owner that is not on a stage gets id 0, which unlisten ignores.
    if (!s) return 0;
    return listen(*s, type, std::move(fn));
}

void Scope::unlisten(ListenerId id) {
    if (!id) return;
    auto it = std::find_if(listening_.begin(), listening_.end(),
                           [&](const Listening& l) { return l.id == id; });
    if (it == listening_.end()) return;
    if (auto t = it->target.lock()) t->removeEventListener(id);
    listening_.erase(it);
}

void Scope::onEnterFrame(std::function<void()> fn) {
    // Keeps one frame handler at a time: a new one replaces the old. Its id is stored apart from
    // listening_, so unlisten does not find it.
    stopEnterFrame();
    enterFrameId_ =
        owner_.addEventListener(events::kEnterFrame, [fn = std::move(fn)](Event&) { fn(); });
}

void Scope::stopEnterFrame() {
    if (enterFrameId_) owner_.removeEventListener(enterFrameId_);
    enterFrameId_ = 0;
}

std::shared_ptr<IntervalTimer> Scope::makeTimer(double delayMs, int repeatCount) {
    // Timers nobody else holds and that no longer run can never run again.
    std::erase_if(timers_, [](const std::shared_ptr<IntervalTimer>& t) {
        // A count of 1 means this list is the sole holder.
        return t.use_count() == 1 && !t->running();
    });
    auto t = std::make_shared<IntervalTimer>(delayMs, repeatCount);
    timers_.push_back(t);
    return t;
}

namespace {
TweenOptions ownedBy(DisplayObject& owner, TweenOptions opts) {
    // Replaces any owner the caller put in the options, since killing by owner relies on it.
    opts.owner = owner.weak_from_this();
    return opts;
}
}  // namespace

std::shared_ptr<Tween> Scope::tweenTo(const std::shared_ptr<DisplayObject>& target, float duration,
                                      TweenProps props, TweenOptions opts) {
    ownsTweens_ = true;
    return tweens().to(target, duration, std::move(props), ownedBy(owner_, std::move(opts)));
}

std::shared_ptr<Tween> Scope::tweenFrom(const std::shared_ptr<DisplayObject>& target,
                                        float duration, TweenProps props, TweenOptions opts) {
    ownsTweens_ = true;
    return tweens().from(target, duration, std::move(props), ownedBy(owner_, std::move(opts)));
}

std::shared_ptr<Tween> Scope::physics(const std::shared_ptr<DisplayObject>& target, float duration,
                                      std::vector<std::pair<Prop, PhysicsAxis>> axes,
                                      TweenOptions opts) {
    ownsTweens_ = true;
    return tweens().physics(target, duration, std::move(axes), ownedBy(owner_, std::move(opts)));
}

std::shared_ptr<Tween> Scope::delayedCall(float delay, std::function<void()> fn, bool useSeconds) {
    ownsTweens_ = true;
    return tweens().delayedCall(delay, std::move(fn), useSeconds, owner_.weak_from_this());
}

void Scope::addAnimation(const std::shared_ptr<FrameAnimation>& anim) {
    if (!anim) return;
    rt().animations().add(anim);
    std::erase_if(animations_, [](const std::weak_ptr<FrameAnimation>& w) { return w.expired(); });
    // Adding the same animation twice must leave a single entry here.
    for (auto& w : animations_)
        if (w.lock() == anim) return;
    animations_.push_back(anim);
}

void Scope::playAnimation(const std::shared_ptr<FrameAnimation>& anim) {
    if (!anim) return;
    addAnimation(anim);
    anim->play();
}

void Scope::stopAll() {
    // Taking the list first leaves the member empty, so calls back into this scope during removal
    // cannot disturb the loop.
    std::vector<Listening> listening = std::move(listening_);
    listening_.clear();
    for (auto& l : listening)
        if (auto t = l.target.lock()) t->removeEventListener(l.id);
    stopEnterFrame();
    for (auto& t : timers_) t->stop();
    // Timers held elsewhere stay listed, because their holder may run them again and a later
    // stopAll must still reach them.
    std::erase_if(timers_,
                  [](const std::shared_ptr<IntervalTimer>& t) { return t.use_count() == 1; });
    // Animations and tweens are reached through the current runtime; without one, only listeners
    // and timers are dealt with.
    if (!Runtime::hasCurrent()) return;
    auto& runtime = Runtime::current();
    for (auto& w : animations_)
        if (auto a = w.lock()) runtime.animations().remove(a.get());
    animations_.clear();
    // The flag spares scopes that never made a tween this search.
    if (ownsTweens_) runtime.tweens().killTweensOwnedBy(&owner_);
}

}  // namespace ek
