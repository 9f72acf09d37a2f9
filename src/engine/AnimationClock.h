#pragma once
// Frame animations advance only while registered here. It holds weak
// references: an animation that is released simply drops out.
#include <memory>
#include <span>
#include <vector>

#include "engine/FrameAnimation.h"

namespace ek {

class AnimationClock {
  public:
    void add(const FrameAnimationPtr& anim);
    void remove(const FrameAnimation* anim);
    bool contains(const FrameAnimation* anim) const;
    // Drops every registered animation.
    void clear();
    std::size_t size() const { return anims_.size(); }
    // Advances what was registered when the call began and is still
    // registered at its turn: a "complete" handler may add, remove or clear.
    void advanceTime(double seconds);

  private:
    using List = std::vector<std::weak_ptr<FrameAnimation>>;
    // Called before any change to the list: a round that is under way keeps
    // the list it began with.
    void keepRound();
    void advanceCopy(std::span<const std::weak_ptr<FrameAnimation>> round, double seconds);

    List anims_;
    bool advancing_ = false;
    bool roundKept_ = false;
    List round_;
};

}  // namespace ek
