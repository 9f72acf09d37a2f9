#pragma once
#include "engine/Event.h"
#include "engine/Geometry.h"

namespace ek {

class DisplayObject;
class Stage;

enum class TouchPhase { Began, Moved, Ended };

class TouchEvent : public Event {
  public:
    TouchEvent(TouchPhase phase, Point global, DisplayObject* touchTarget, Stage* stage)
        : Event(events::kTouch, true),
          phase_(phase),
          global_(global),
          touchTarget_(touchTarget),
          stage_(stage) {}

    TouchPhase phase() const { return phase_; }
    Point globalPosition() const { return global_; }
    // Position in the coordinates of `space` (nullptr: the stage).
    Point getLocation(const DisplayObject* space) const;
    // The touch's target is `obj` or lies inside it.
    bool interactsWith(const DisplayObject* obj) const;
    // The point is over `obj` now (its visible, touchable area), wherever the
    // touch began.
    bool isOver(const DisplayObject* obj) const;
    DisplayObject* touchTarget() const { return touchTarget_; }

  private:
    TouchPhase phase_;
    Point global_;
    DisplayObject* touchTarget_;
    Stage* stage_;
};

}  // namespace ek
