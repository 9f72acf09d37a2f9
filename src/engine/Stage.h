#pragma once
// The root of the display tree: a 1280 x 720 design space.
//
// Touch: a single touch with the phases began, moved and ended. The target is
// the topmost visible, touchable object under the point when the touch begins
// (the stage itself when there is none) and stays its target until it ends,
// wherever the finger goes. The "touch" event bubbles from the target through
// its ancestors to the stage, whose listeners are the stage-wide ones.
//
// When the target leaves the stage (itself or with an ancestor) the touch is
// dropped at once: its later phases reach nobody, neither the object nor the
// stage-wide listeners, and the next touch that begins starts afresh.
#include <memory>
#include <vector>

#include "engine/Container.h"
#include "engine/TouchEvent.h"

namespace ek {

class Stage : public Container {
  public:
    Stage(float width = 1280, float height = 720) : width_(width), height_(height) {}

    float stageWidth() const { return width_; }
    float stageHeight() const { return height_; }
    Rect localBounds() const override { return Rect{0, 0, width_, height_}; }
    DisplayObject* hitTest(Point local) override;
    const char* className() const override { return "Stage"; }
    bool isStageRoot() const override { return true; }

    // Feeds one touch phase at a point in stage coordinates.
    void touch(TouchPhase phase, float x, float y);
    bool touchActive() const { return touchTarget_ != nullptr || touchingStage_; }
    // Drops the touch if its target is `obj` or lies inside it (called before
    // `obj` leaves the stage).
    void dropTouchWithin(const DisplayObject& obj);

    // Sends "enterFrame" to every object on the stage that listens to it.
    void dispatchEnterFrame();
    // Something on the stage changed who listens to "enterFrame".
    void forgetFrameReceivers() { knownReceiversValid_ = false; }

  private:
    float width_, height_;
    // Never the stage itself, which would then own itself and never be freed.
    std::shared_ptr<DisplayObject> touchTarget_;
    bool touchingStage_ = false;
    Point lastTouch_;
    // The receivers of "enterFrame" in tree order, walked for again only when
    // the tree or its per-frame listeners changed since the last walk (each
    // change tells the stage it is on; one off the stage counts when its
    // branch is added).
    void gatherFrameReceivers(const DisplayObjectPtr& self, std::vector<DisplayObjectPtr>& out);

    bool sendingFrame_ = false;
    std::vector<DisplayObjectPtr> frameReceivers_;
    std::vector<std::weak_ptr<DisplayObject>> knownReceivers_;
    bool knownReceiversValid_ = false;
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace ek
