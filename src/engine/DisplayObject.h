#pragma once
// A node of the display tree.
//
// Ownership: objects in the tree are shared-owned (always create them with
// std::make_shared); a parent owns its children, a child only points back at
// its parent. Anything that outlives a frame (tweens, timers, delayed calls,
// listeners on other objects) is started in the object's scope, which stops it
// when the object leaves the stage (see engine/Scope.h).
//
// Hooks: onBuild() runs once, right before the first onEnter(): the object
// makes its children there. onEnter() runs each time the object joins the
// stage and onLeave() each time it leaves it (itself or with an ancestor),
// each before the object's own "addedToStage" / "removedFromStage"
// listeners; after onLeave() the scope stops everything it holds, so
// onEnter() starts again what runs while the object is on the stage.
#include <functional>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/Geometry.h"
#include "engine/Scope.h"
#include "engine/TweenTypes.h"

namespace ek {

class Container;
class Stage;
class RenderSink;
class FrameAnimation;
class IntervalTimer;
class Tween;

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
  public:
    DisplayObject() = default;
    ~DisplayObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    float x() const { return x_; }
    float y() const { return y_; }
    void setX(float v) { x_ = v; }
    void setY(float v) { y_ = v; }
    void setPosition(float px, float py) { x_ = px, y_ = py; }
    float pivotX() const { return pivotX_; }
    float pivotY() const { return pivotY_; }
    void setPivotX(float v) { pivotX_ = v; }
    void setPivotY(float v) { pivotY_ = v; }
    void setPivot(float px, float py) { pivotX_ = px, pivotY_ = py; }
    // Negative scales mirror.
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScaleX(float v) { scaleX_ = v; }
    void setScaleY(float v) { scaleY_ = v; }
    void setScale(float v) { scaleX_ = scaleY_ = v; }
    // Radians, positive turns clockwise on screen.
    float rotation() const { return rotation_; }
    void setRotation(float v) { rotation_ = v; }
    float alpha() const { return alpha_; }
    void setAlpha(float v) { alpha_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    bool touchable() const { return touchable_; }
    void setTouchable(bool v) { touchable_ = v; }

    // Size of the bounds in the parent's coordinates; setting it scales.
    float width() const;
    float height() const;
    void setWidth(float w);
    void setHeight(float h);

    Container* parent() const { return parent_; }
    // The stage this object is on, or nullptr when it is not on the stage.
    Stage* stage() const;
    DisplayObject* root();
    bool isOnStage() const { return stage() != nullptr; }

    // Local to parent coordinates.
    Matrix transformationMatrix() const;
    // Local to `space` coordinates (nullptr: the top of this object's tree).
    Matrix transformationMatrixTo(const DisplayObject* space) const;
    // Bounds in the object's own coordinates (before its transform).
    virtual Rect localBounds() const { return Rect{}; }
    // Bounds in another object's coordinates (nullptr: the top of the tree).
    virtual Rect getBounds(const DisplayObject* space) const;
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;

    // The topmost visible, touchable object under a point given in local
    // coordinates, or nullptr.
    virtual DisplayObject* hitTest(Point local);

    void removeFromParent();

    // Sends the event to this object's listeners and, when it bubbles, to each
    // ancestor's in turn until one stops it.
    void dispatchEvent(Event& event);
    void dispatchEventWith(const std::string& type, bool bubbles = false, EventData data = {});

    // Drawing: emits quads through the sink. `world` maps this object's parent
    // space to the stage.
    virtual void render(RenderSink& sink, const Matrix& parentWorld, float parentAlpha) const;

    // A short class label for dumps of the tree ("Image", "Container", ...).
    virtual const char* className() const { return "DisplayObject"; }
    // The texture or frame name shown, for dumps and script references.
    virtual std::string textureName() const { return {}; }
    virtual bool isStageRoot() const { return false; }
    // The object as a container, or nullptr: the tree walks of every frame ask
    // this of each object, far cheaper than a dynamic_cast.
    virtual Container* asContainer() { return nullptr; }
    virtual const Container* asContainer() const { return nullptr; }

    // What this object starts (engine/Scope.h); made on first use.
    Scope& scope();
    ListenerId listen(DisplayObject& target, const std::string& type, Listener fn) {
        return scope().listen(target, type, std::move(fn));
    }
    ListenerId listenStage(const std::string& type, Listener fn) {
        return scope().listenStage(type, std::move(fn));
    }
    void unlisten(ListenerId id) { scope().unlisten(id); }
    void unlistenStage(ListenerId id) { scope().unlisten(id); }
    void onEnterFrame(std::function<void()> fn) { scope().onEnterFrame(std::move(fn)); }
    void stopEnterFrame() {
        if (scope_) scope_->stopEnterFrame();
    }
    std::shared_ptr<IntervalTimer> makeTimer(double delayMs, int repeatCount = 0) {
        return scope().makeTimer(delayMs, repeatCount);
    }
    std::shared_ptr<Tween> tweenTo(const std::shared_ptr<DisplayObject>& target, float duration,
                                   TweenProps props, TweenOptions opts = {}) {
        return scope().tweenTo(target, duration, std::move(props), std::move(opts));
    }
    std::shared_ptr<Tween> tweenFrom(const std::shared_ptr<DisplayObject>& target, float duration,
                                     TweenProps props, TweenOptions opts = {}) {
        return scope().tweenFrom(target, duration, std::move(props), std::move(opts));
    }
    std::shared_ptr<Tween> physics(const std::shared_ptr<DisplayObject>& target, float duration,
                                   std::vector<std::pair<Prop, PhysicsAxis>> axes,
                                   TweenOptions opts = {}) {
        return scope().physics(target, duration, std::move(axes), std::move(opts));
    }
    std::shared_ptr<Tween> delayedCall(float delay, std::function<void()> fn,
                                       bool useSeconds = false) {
        return scope().delayedCall(delay, std::move(fn), useSeconds);
    }
    void addAnimation(const std::shared_ptr<FrameAnimation>& anim) { scope().addAnimation(anim); }
    void playAnimation(const std::shared_ptr<FrameAnimation>& anim) { scope().playAnimation(anim); }

    template <class T>
    std::shared_ptr<T> sharedAs() {
        return std::static_pointer_cast<T>(shared_from_this());
    }
    template <class T>
    std::weak_ptr<T> weakAs() {
        return std::weak_ptr<T>(sharedAs<T>());
    }

  protected:
    virtual void drawContent(RenderSink&, const Matrix&, float) const {}
    // Joining the stage for the first time: make the children (once).
    virtual void onBuild() {}
    // Joined the stage: start listening, timers, tweens (in the scope).
    virtual void onEnter() {}
    // Leaving the stage: tidy up what the scope does not hold. The scope stops
    // right after.
    virtual void onLeave() {}
    // The tree under this object or its "enterFrame" listeners changed: the
    // stage it is on walks for the frame's receivers again.
    void frameReceiversChanged() override;

  private:
    friend class Container;
    friend void enterStage(DisplayObject& obj);
    friend void leaveStage(DisplayObject& obj);
    std::unique_ptr<Scope> scope_;
    bool built_ = false;
    bool entered_ = false;
    std::string name_;
    float x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0,
          alpha_ = 1;
    bool visible_ = true, touchable_ = true;
    Container* parent_ = nullptr;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

// Used by Container when an object joins or leaves the stage: run the hook
// once per change (and stop the scope after a leave).
void enterStage(DisplayObject& obj);
void leaveStage(DisplayObject& obj);

}  // namespace ek
