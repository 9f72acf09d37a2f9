#include "engine/AnimationClock.h"

#include <algorithm>
#include <span>

namespace ek {

void AnimationClock::add(const FrameAnimationPtr& anim) {
    if (!anim || contains(anim.get())) return;
    keepRound();
    anims_.push_back(anim);
}

void AnimationClock::remove(const FrameAnimation* anim) {
    keepRound();
    std::erase_if(anims_, [&](auto& w) {
        auto s = w.lock();
        return !s || s.get() == anim;
    });
}

void AnimationClock::clear() {
    keepRound();
    anims_.clear();
}

bool AnimationClock::contains(const FrameAnimation* anim) const {
    return std::any_of(anims_.begin(), anims_.end(),
                       [&](auto& w) { return w.lock().get() == anim; });
}

void AnimationClock::keepRound() {
    if (!advancing_ || roundKept_) return;
    round_ = anims_;
    roundKept_ = true;
}

void AnimationClock::advanceCopy(std::span<const std::weak_ptr<FrameAnimation>> round,
                                 double seconds) {
    for (auto& w : round) {
        auto a = w.lock();
        if (!a || !contains(a.get())) continue;
        a->advanceTime(seconds);
    }
}

void AnimationClock::advanceTime(double seconds) {
    if (advancing_) {
        // Called again from a handler: the outer round keeps its list, this
        // one works on a copy of its own.
        keepRound();
        const List round = anims_;
        advanceCopy(round, seconds);
    } else {
        // Most frames change nothing: the list itself is the round, and only
        // a change made by a handler makes it worth a copy.
        advancing_ = true;
        roundKept_ = false;
        std::size_t done = 0;
        while (done < anims_.size() && !roundKept_)
            if (auto a = anims_[done++].lock()) a->advanceTime(seconds);
        if (roundKept_) {
            // The list changed during the last call: finish the round as it
            // began, passing over what has left it since.
            const List round = std::move(round_);
            round_.clear();
            advanceCopy(std::span(round).subspan(done), seconds);
        }
        advancing_ = false;
        roundKept_ = false;
    }
    std::erase_if(anims_, [](auto& w) { return w.expired(); });
}

}  // namespace ek
