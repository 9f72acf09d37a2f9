#include "engine/AnimationClock.h"

#include <algorithm>

namespace ek {

void AnimationClock::add(const FrameAnimationPtr& anim) {
    if (anim && !contains(anim.get())) anims_.push_back(anim);
}

void AnimationClock::remove(const FrameAnimation* anim) {
    std::erase_if(anims_, [&](auto& w) {
        auto s = w.lock();
        return !s || s.get() == anim;
    });
}

bool AnimationClock::contains(const FrameAnimation* anim) const {
    return std::any_of(anims_.begin(), anims_.end(),
                       [&](auto& w) { return w.lock().get() == anim; });
}

void AnimationClock::advanceTime(double seconds) {
    // A "complete" handler may add, remove or clear: work on a snapshot and
    // only advance what is still registered.
    std::vector<std::weak_ptr<FrameAnimation>> snapshot = anims_;
    for (auto& w : snapshot) {
        auto a = w.lock();
        if (!a || !contains(a.get())) continue;
        a->advanceTime(seconds);
    }
    std::erase_if(anims_, [](auto& w) { return w.expired(); });
}

}  // namespace ek
