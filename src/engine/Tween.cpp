/*
 * Moves display objects over time: each frame, an active tween works out its place on a curve, or
 * its physics motion, and writes the result into its target. The manager's factories build tweens
 * and hand them to a shared core, which holds the running list, the newcomers for the next frame
 * and an index by target. Ending a tween only clears its active_ flag; advanceFrame() removes it
 * once the steps are done. Times are kept in frames.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "engine/Container.h"

namespace ek {

struct TweenCore {
    std::vector<TweenPtr> list;
    std::vector<TweenPtr> pending;
    // The tweens of each object, so that a starting tween finds the ones it
    // takes properties from without scanning every running tween.
    std::unordered_map<const DisplayObject*, std::vector<std::weak_ptr<Tween>>> byTarget;
    // While set, add() fills pending instead of list, so a callback cannot reallocate the list
    // under the loop in advanceFrame().
    bool advancing = false;
    void add(const TweenPtr& t) {
        (advancing ? pending : list).push_back(t);
        if (auto tg = t->target_.lock()) {
            auto& v = byTarget[tg.get()];
            for (auto& w : v)
                if (w.lock() == t) return;
            v.push_back(t);
        }
    }
    // Looks up by key_ because target_ may have expired by now; the address is only compared,
    // never followed. Expired entries go as well.
    void forget(const Tween& t) {
        auto it = byTarget.find(t.key_);
        if (it == byTarget.end()) return;
        std::erase_if(it->second, [&](const std::weak_ptr<Tween>& w) {
            auto s = w.lock();
            return !s || s.get() == &t;
        });
        if (it->second.empty()) byTarget.erase(it);
    }
};

namespace {
constexpr float kFps = 60.0f;

// Tells a pointer that was never set from one whose object has died: lock() gives null for both,
// but an expired pointer still has its control block and so orders differently from an empty one.
bool weakIsEmpty(const std::weak_ptr<DisplayObject>& w) {
    std::weak_ptr<DisplayObject> empty;
    return !w.owner_before(empty) && !empty.owner_before(w);
}

bool insideTree(const DisplayObject* obj, const DisplayObject* root) {
    for (const DisplayObject* o = obj; o; o = o->parent())
        if (o == root) return true;
    return false;
}
}  // namespace

float getProp(const DisplayObject& o, Prop p) {
    switch (p) {
        case Prop::X:
            return o.x();
        case Prop::Y:
            return o.y();
        case Prop::ScaleX:
            return o.scaleX();
        case Prop::ScaleY:
            return o.scaleY();
        case Prop::Alpha:
            return o.alpha();
        case Prop::Rotation:
            return o.rotation();
        case Prop::Width:
            return o.width();
        case Prop::Height:
            return o.height();
    }
    return 0;
}

void setProp(DisplayObject& o, Prop p, float v) {
    switch (p) {
        case Prop::X:
            o.setX(v);
            break;
        case Prop::Y:
            o.setY(v);
            break;
        case Prop::ScaleX:
            o.setScaleX(v);
            break;
        case Prop::ScaleY:
            o.setScaleY(v);
            break;
        case Prop::Alpha:
            o.setAlpha(v);
            break;
        case Prop::Rotation:
            o.setRotation(v);
            break;
        case Prop::Width:
            o.setWidth(v);
            break;
        case Prop::Height:
            o.setHeight(v);
            break;
    }
}

Tween::Tween(std::weak_ptr<TweenCore> core, std::weak_ptr<DisplayObject> target,
             float durationFrames, TweenOptions opts)
    : core_(std::move(core)),
      target_(std::move(target)),
      key_(target_.lock().get()),
      hasTarget_(!weakIsEmpty(target_)),
      hasOwner_(!weakIsEmpty(opts.owner)),
      duration_(std::max(0.0f, durationFrames)),
      delay_(std::max(0.0f, opts.useSeconds ? opts.delay * kFps : opts.delay)),
      opts_(std::move(opts)) {}

void Tween::kill() {
    active_ = false;
}

void Tween::reverse() {
    if (reversed_ && active_) return;
    reversed_ = true;
    if (!started_) {  // never played: nothing to play back
        active_ = false;
        return;
    }
    if (!active_) {
        // A completed tween left playTime_ at its end and plays back from there. If it is still
        // listed, the flag is enough; once swept out, it has to be added again.
        active_ = true;
        if (auto c = core_.lock()) {
            for (auto& t : c->list)
                if (t.get() == this) return;
            for (auto& t : c->pending)
                if (t.get() == this) return;
            c->add(shared_from_this());
        }
    }
}

void Tween::play() {
    reversed_ = false;
}

// Counts all plays together: at frame 15 of a 10-frame tween with repeat 1, this is 15 / 20 =
// 0.75. An endless tween divides by infinity and gives 0.
float Tween::progress() const {
    if (duration_ <= 0) return started_ ? 1.0f : 0.0f;
    float total = opts_.repeat < 0 ? std::numeric_limits<float>::infinity()
                                   : duration_ * float(opts_.repeat + 1);
    return std::clamp(playTime_ / total, 0.0f, 1.0f);
}

bool Tween::hasProp(Prop p) const {
    return std::any_of(tracks_.begin(), tracks_.end(), [p](const Track& t) { return t.prop == p; });
}

void Tween::dropProp(Prop p) {
    std::erase_if(tracks_, [p](const Track& t) { return t.prop == p; });
}

void Tween::start(DisplayObject& t) {
    started_ = true;
    // Start values are read now rather than at creation, so changes made during the delay count.
    // from() has already recorded its own.
    for (auto& tr : tracks_) {
        if (!fromMode_ && !physics_) tr.from = getProp(t, tr.prop);
        if (physics_) tr.from = getProp(t, tr.prop);
    }
    if (auto c = core_.lock()) {
        auto takeOver = [&](const TweenPtr& other) {
            // A tween still waiting for its delay keeps its properties; when it starts, it takes
            // them from this one in turn.
            if (other.get() == this || !other->active_ || !other->started_) return;
            if (other->target_.lock().get() != &t) return;
            for (auto& tr : tracks_) other->dropProp(tr.prop);
            if (other->noTracksLeft()) other->active_ = false;
        };
        auto it = c->byTarget.find(&t);
        if (it != c->byTarget.end()) {
            auto others = it->second;  // takeOver never adds, but keep it simple
            for (auto& w : others)
                if (auto o = w.lock()) takeOver(o);
        }
    }
    if (opts_.onStart) opts_.onStart();
}

void Tween::apply(DisplayObject& t, float linear) {
    float e = applyEase(opts_.ease, linear);
    for (auto& tr : tracks_) setProp(t, tr.prop, tr.from + (tr.to - tr.from) * e);
}

bool Tween::step() {
    if (!active_) return false;
    if (ownerGone()) return active_ = false;
    // Holding the target here keeps it alive through the callbacks below, even if one of them
    // drops its last other reference.
    std::shared_ptr<DisplayObject> tgt = target_.lock();
    if (hasTarget_ && !tgt) return active_ = false;

    if (!started_) {
        clock_ += 1;
        // With delay 2.5 the tween starts on clock 3 with playTime_ 0.5, so the fraction is not
        // lost. Without a delay the first step already plays frame 1.
        if (clock_ < delay_) return true;
        if (isCall_) {
            active_ = false;
            started_ = true;
            auto fn = call_;
            if (fn) fn();
            return false;
        }
        playTime_ = clock_ - delay_;
        if (tgt) start(*tgt);
        if (!active_) return false;  // killed in onStart
    } else {
        playTime_ += reversed_ ? -1.0f : 1.0f;
    }
    if (!tgt) return active_;

    if (physics_) {
        if (reversed_) playTime_ = std::max(playTime_, 0.0f);
        for (auto& tr : tracks_) {
            // Friction acts before the move: velocity 10 with friction 0.1 and no acceleration
            // moves by 9, then by 8.1.
            float v = tr.velocity * (1 - tr.axis.friction) + tr.axis.acceleration;
            tr.velocity = v;
            // Without friction the place follows directly from the time: velocity 2 and
            // acceleration 0.5 after 4 frames give 8 + 4 = 12 from the start. With friction each
            // step adds to the property's current value.
            if (tr.axis.friction == 0) {
                float tt = playTime_;
                float v0 = tr.axis.velocity;
                setProp(*tgt, tr.prop, tr.from + v0 * tt + 0.5f * tr.axis.acceleration * tt * tt);
            } else {
                setProp(*tgt, tr.prop, getProp(*tgt, tr.prop) + v);
            }
        }
        if (opts_.onUpdate) opts_.onUpdate();
        if (playTime_ >= duration_) {
            active_ = false;
            if (opts_.onComplete) opts_.onComplete();
        }
        return active_;
    }

    bool endless = opts_.repeat < 0;
    float total =
        endless ? std::numeric_limits<float>::infinity() : duration_ * float(opts_.repeat + 1);
    if (reversed_ && playTime_ <= 0) {
        playTime_ = 0;
        apply(*tgt, 0);
        active_ = false;
        if (opts_.onUpdate) opts_.onUpdate();
        if (opts_.onReverseComplete) opts_.onReverseComplete();
        return false;
    }
    if (duration_ <= 0 || (!endless && playTime_ >= total)) {
        // Snapping to the end gives a later reverse() an exact point to count back from.
        playTime_ = duration_ <= 0 ? 0 : total;
        // With yoyo an odd repeat finishes on a backward play: repeat 1 goes out and back and ends
        // at 0, repeat 2 ends at 1.
        bool endsAtStart = opts_.yoyo && !endless && (opts_.repeat % 2 == 1);
        apply(*tgt, endsAtStart ? 0.0f : 1.0f);
        if (opts_.onUpdate) opts_.onUpdate();
        // A zero-length tween reversed in onStart can get here; it stays active, and the next step
        // takes playTime_ to -1 and ends it in the branch above.
        if (!reversed_) {
            active_ = false;
            if (opts_.onComplete) opts_.onComplete();
        }
        return active_;
    }
    // For duration 10 and playTime_ 13: cycle 1, 3 frames in, lin 0.3, which yoyo turns into 0.7.
    int cycle = int(std::floor(playTime_ / duration_));
    float in = playTime_ - float(cycle) * duration_;
    float lin = in / duration_;
    if (opts_.yoyo && (cycle % 2 == 1)) lin = 1 - lin;
    apply(*tgt, lin);
    if (opts_.onUpdate) opts_.onUpdate();
    // Fires on a change of cycle in either direction, and once per step even if several cycles
    // were skipped.
    if (cycle != lastCycle_) {
        lastCycle_ = cycle;
        if (opts_.onRepeat) opts_.onRepeat();
    }
    return active_;
}

TweenManager::TweenManager() : core_(std::make_shared<TweenCore>()) {}
TweenManager::~TweenManager() = default;

TweenPtr TweenManager::add(TweenPtr t) {
    core_->add(t);
    return t;
}

TweenPtr TweenManager::to(const DisplayObjectPtr& target, float duration, Props props,
                          TweenOptions opts) {
    float frames = opts.useSeconds ? duration * kFps : duration;
    auto t = std::make_shared<Tween>(core_, target, frames, std::move(opts));
    for (auto& [p, v] : props) t->tracks_.push_back({p, 0, v, {}, 0});
    return add(t);
}

TweenPtr TweenManager::from(const DisplayObjectPtr& target, float duration, Props props,
                            TweenOptions opts) {
    float frames = opts.useSeconds ? duration * kFps : duration;
    auto t = std::make_shared<Tween>(core_, target, frames, std::move(opts));
    t->fromMode_ = true;
    for (auto& [p, v] : props) {
        // The current value must be read before it is overwritten, or the tween would run from v
        // to v. With alpha 1 and v 0 the object vanishes at once, even during a delay, then fades
        // back to 1.
        t->tracks_.push_back({p, v, target ? getProp(*target, p) : 0, {}, 0});
        if (target) setProp(*target, p, v);
    }
    return add(t);
}

TweenPtr TweenManager::physics(const DisplayObjectPtr& target, float duration,
                               std::vector<std::pair<Prop, PhysicsAxis>> axes, TweenOptions opts) {
    bool secs = opts.useSeconds;
    float frames = secs ? duration * kFps : duration;
    auto t = std::make_shared<Tween>(core_, target, frames, std::move(opts));
    t->physics_ = true;
    for (auto& [p, a] : axes) {
        PhysicsAxis perFrame = a;
        if (secs) {
            // Velocity is per time and acceleration per time squared: 120 points a second become 2
            // per frame, 3600 per second² become 1. Friction is already per frame.
            perFrame.velocity = a.velocity / kFps;
            perFrame.acceleration = a.acceleration / (kFps * kFps);
        }
        t->tracks_.push_back({p, 0, 0, perFrame, perFrame.velocity});
    }
    return add(t);
}

TweenPtr TweenManager::delayedCall(float delay, std::function<void()> fn, bool useSeconds,
                                   std::weak_ptr<DisplayObject> owner) {
    TweenOptions o;
    o.delay = delay;
    o.useSeconds = useSeconds;
    o.owner = std::move(owner);
    // The empty target leaves hasTarget_ false, so killTweensOf() passes delayed calls over; the
    // owner, kill() or killAll() can still end them.
    auto t = std::make_shared<Tween>(core_, std::weak_ptr<DisplayObject>{}, 0, std::move(o));
    t->isCall_ = true;
    t->call_ = std::move(fn);
    return add(t);
}

void TweenManager::killTweensOf(const DisplayObject* target) {
    // Null must not pass: tweens whose target has died also lock to null and would match.
    if (!target) return;
    auto kill = [&](const TweenPtr& t) {
        if (t->hasTarget_ && t->target_.lock().get() == target) t->active_ = false;
    };
    for (auto& t : core_->list) kill(t);
    for (auto& t : core_->pending) kill(t);
}

void TweenManager::killTweensOfTree(const DisplayObject* root) {
    if (!root) return;
    auto kill = [&](const TweenPtr& t) {
        if (t->hasTarget_) {
            auto tg = t->target_.lock();
            // A dead target cannot be placed in the tree, so its tween ends too. Objects that have
            // already left root are not matched.
            if (!tg || insideTree(tg.get(), root)) t->active_ = false;
        }
        if (t->hasOwner_) {
            auto ow = t->opts_.owner.lock();
            if (!ow || insideTree(ow.get(), root)) t->active_ = false;
        }
    };
    for (auto& t : core_->list) kill(t);
    for (auto& t : core_->pending) kill(t);
}

void TweenManager::killTweensOwnedBy(const DisplayObject* owner) {
    if (!owner) return;
    auto kill = [&](const TweenPtr& t) {
        if (t->hasOwner_ && t->opts_.owner.lock().get() == owner) t->active_ = false;
    };
    for (auto& t : core_->list) kill(t);
    for (auto& t : core_->pending) kill(t);
}

void TweenManager::killAll() {
    for (auto& t : core_->list) t->active_ = false;
    for (auto& t : core_->pending) t->active_ = false;
}

bool TweenManager::isTweening(const DisplayObject* target) const {
    auto is = [&](const TweenPtr& t) {
        return t->active_ && t->hasTarget_ && t->target_.lock().get() == target;
    };
    return std::any_of(core_->list.begin(), core_->list.end(), is) ||
           std::any_of(core_->pending.begin(), core_->pending.end(), is);
}

std::size_t TweenManager::activeCount() const {
    auto n =
        std::count_if(core_->list.begin(), core_->list.end(), [](auto& t) { return t->active_; });
    n += std::count_if(core_->pending.begin(), core_->pending.end(),
                       [](auto& t) { return t->active_; });
    return std::size_t(n);
}

void TweenManager::advanceFrame() {
    core_->advancing = true;
    // Iterate by index: callbacks only append to `pending`, never to `list`.
    for (std::size_t i = 0; i < core_->list.size(); ++i) {
        TweenPtr t = core_->list[i];
        if (t->active_) t->step();
    }
    // Sweeping waits until all steps are done, so indices hold and a tween revived in the same
    // frame stays.
    std::erase_if(core_->list, [this](const TweenPtr& t) {
        if (t->active_) return false;
        core_->forget(*t);
        return true;
    });
    for (auto& t : core_->pending)
        if (t->active_) core_->list.push_back(t);
    core_->pending.clear();
    core_->advancing = false;
}

}  // namespace ek
