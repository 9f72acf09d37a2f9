#pragma once
// The value types of tweens, apart from the tween machinery, so that every
// display object can offer tween helpers without including it.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Easing.h"

namespace ek {

class DisplayObject;

enum class Prop { X, Y, ScaleX, ScaleY, Alpha, Rotation, Width, Height };

struct TweenOptions {
    Ease ease = Ease::Linear;
    float delay = 0;
    int repeat = 0;     // extra plays after the first; -1 repeats forever
    bool yoyo = false;  // every other play runs backwards along the same curve
    bool useSeconds = false;
    std::weak_ptr<DisplayObject> owner;  // optional: the tween dies with it
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onRepeat;
    std::function<void()> onComplete;
    std::function<void()> onReverseComplete;
};

// Per-axis motion: velocity (points per second, or per frame without
// useSeconds), acceleration (points per second², or per frame²) and friction
// (the share of velocity lost per frame, 0 to 1).
struct PhysicsAxis {
    float velocity = 0;
    float acceleration = 0;
    float friction = 0;
};

using TweenProps = std::vector<std::pair<Prop, float>>;

}  // namespace ek
