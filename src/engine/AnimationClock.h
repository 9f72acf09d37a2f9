#pragma once
// Frame animations advance only while registered here. It holds weak
// references: an animation that is released simply drops out.
#include <memory>
#include <vector>

#include "engine/FrameAnimation.h"

namespace ek {

class AnimationClock {
  public:
    void add(const FrameAnimationPtr& anim);
    void remove(const FrameAnimation* anim);
    bool contains(const FrameAnimation* anim) const;
    // Drops every registered animation.
    void clear() { anims_.clear(); }
    std::size_t size() const { return anims_.size(); }
    void advanceTime(double seconds);

  private:
    std::vector<std::weak_ptr<FrameAnimation>> anims_;
};

}  // namespace ek
