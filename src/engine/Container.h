#pragma once
// A display object holding children, drawn in order (the last child on top).
//
// Adding sends "added" (bubbling) to the child and, when this container is on
// the stage, "addedToStage" to the child's whole subtree; removing sends
// "removed" and "removedFromStage" likewise, before the child is detached.
#include <vector>

#include "engine/DisplayObject.h"

namespace ek {

class Container : public DisplayObject {
  public:
    ~Container() override;

    void addChild(const DisplayObjectPtr& child);
    void addChildAt(const DisplayObjectPtr& child, int index);
    void removeChild(const DisplayObject* child);
    void removeChildAt(int index);
    void removeChildren();
    DisplayObjectPtr getChildAt(int index) const;
    DisplayObjectPtr getChildByName(const std::string& name) const;
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObject* child, int index);
    int numChildren() const { return static_cast<int>(children_.size()); }
    bool contains(const DisplayObject* obj) const;  // obj is this or a descendant
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    Rect getBounds(const DisplayObject* space) const override;
    DisplayObject* hitTest(Point local) override;
    void render(RenderSink& sink, const Matrix& parentWorld, float parentAlpha) const override;
    const char* className() const override { return "Container"; }
    Container* asContainer() override { return this; }
    const Container* asContainer() const override { return this; }

    // Sends the event to this object and every descendant (no bubbling). The
    // set of receivers is fixed before the first call.
    void broadcastEvent(Event& event);

  private:
    std::vector<DisplayObjectPtr> children_;
};

using ContainerPtr = std::shared_ptr<Container>;

// Sends a non-bubbling event to obj and, if it is a container, its subtree.
void broadcastTo(DisplayObject& obj, Event& event);

}  // namespace ek
