/*
 * Gives a node of the display tree its stage entry and exit, coordinate conversion, hit testing,
 * event dispatch and the visibility and alpha step before drawing. Much of it walks the parent_
 * pointers upwards on each call and caches nothing, so moving an object or an ancestor needs no
 * invalidation. Sizes, bounds and point conversions all go through transformationMatrixTo(), which
 * chains the matrices of transformationMatrix().
 */
#include "engine/DisplayObject.h"

#include <vector>

#include "engine/Container.h"
#include "engine/SmallList.h"
#include "engine/Stage.h"

namespace ek {

DisplayObject::~DisplayObject() = default;

Scope& DisplayObject::scope() {
    if (!scope_) scope_ = std::make_unique<Scope>(*this);
    return *scope_;
}

// Each flag is set before its hook runs, so a nested call for the same object returns at once.
// leaveStage() keeps built_ set, so a later stay runs onEnter() without onBuild().
void enterStage(DisplayObject& obj) {
    if (obj.entered_ || !obj.isOnStage()) return;
    obj.entered_ = true;
    if (!obj.built_) {
        obj.built_ = true;
        obj.onBuild();
    }
    obj.onEnter();
}

void leaveStage(DisplayObject& obj) {
    if (!obj.entered_) return;
    obj.entered_ = false;
    obj.onLeave();
    if (obj.scope_) obj.scope_->stopAll();
}

float DisplayObject::width() const {
    return getBounds(parent_).width;
}
float DisplayObject::height() const {
    return getBounds(parent_).height;
}

void DisplayObject::setWidth(float w) {
    float actual = width();
    // The ratio keeps a mirrored scale mirrored: at scale -1 and width 100, setWidth(50) gives
    // -0.5. A zero width has no ratio, so the scale stays as it is.
    if (actual != 0) scaleX_ *= w / actual;
}

void DisplayObject::setHeight(float h) {
    float actual = height();
    if (actual != 0) scaleY_ *= h / actual;
}

DisplayObject* DisplayObject::root() {
    DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->isStageRoot() ? static_cast<Stage*>(const_cast<DisplayObject*>(o)) : nullptr;
}

void DisplayObject::frameReceiversChanged() {
    if (Stage* s = stage()) s->forgetFrameReceivers();
}

Matrix DisplayObject::transformationMatrix() const {
    // Moving the pivot to the origin first makes it the fixed point of scale and rotation, and it
    // lands on (x_, y_). With pivotX_ 10, scaleX_ 2, x_ 100 and no rotation, local x 15 becomes 5,
    // then 10, then 110.
    Matrix m = Matrix::translation(-pivotX_, -pivotY_);
    if (scaleX_ != 1 || scaleY_ != 1) m = m.then(Matrix::scaling(scaleX_, scaleY_));
    if (rotation_ != 0) m = m.then(Matrix::rotation(rotation_));
    return m.then(Matrix::translation(x_, y_));
}

Matrix DisplayObject::transformationMatrixTo(const DisplayObject* space) const {
    if (space == this) return Matrix{};
    Matrix toRoot;
    const DisplayObject* o = this;
    while (o) {
        // Tested before o's own matrix is added, so the result is in the ancestor's local space.
        if (o == space) return toRoot;
        toRoot = toRoot.then(o->transformationMatrix());
        o = o->parent_;
        // The top of the tree is its own space: its transform applies only when
        // asking for "the top of the tree" explicitly.
    }
    if (!space) return toRoot;
    // Here `space` is not an ancestor: go up to the top, then down through the inverse of its
    // path.
    return toRoot.then(space->transformationMatrixTo(nullptr).inverted());
}

Rect DisplayObject::getBounds(const DisplayObject* space) const {
    return transformationMatrixTo(space).transformRect(localBounds());
}

Point DisplayObject::localToGlobal(Point p) const {
    return transformationMatrixTo(nullptr).transform(p);
}

Point DisplayObject::globalToLocal(Point p) const {
    return transformationMatrixTo(nullptr).inverted().transform(p);
}

DisplayObject* DisplayObject::hitTest(Point local) {
    if (!visible_ || !touchable_) return nullptr;
    return localBounds().contains(local.x, local.y) ? this : nullptr;
}

void DisplayObject::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

void DisplayObject::dispatchEvent(Event& event) {
    // Hold every receiver for the whole dispatch: a handler may release them.
    // The path is rarely deeper than a dozen: it lives on the stack then.
    struct Receiver {
        std::shared_ptr<DisplayObject> keep;
        DisplayObject* object;
    };
    SmallList<Receiver, 12> chain;
    // The path is collected before any handler runs, so reparenting inside a handler does not
    // change who receives the event.
    for (DisplayObject* o = this; o; o = event.bubbles() ? o->parent_ : nullptr)
        chain.push_back({o->weak_from_this().lock(), o});
    event.setTarget(this);
    for (size_t i = 0; i < chain.size(); ++i) {
        // An object that is not shared-owned (a test's stack object) has no strong
        // reference; it is only reached while it is this object itself.
        if (!chain[i].keep && i > 0) break;
        event.setCurrentTarget(chain[i].object);
        chain[i].object->invokeListeners(event);
        if (event.propagationStopped()) break;
    }
}

void DisplayObject::dispatchEventWith(const std::string& type, bool bubbles, EventData data) {
    Event e(type, bubbles, std::move(data));
    dispatchEvent(e);
}

void DisplayObject::render(RenderSink& sink, const Matrix& parentWorld, float parentAlpha) const {
    if (!visible_ || alpha_ <= 0) return;
    drawContent(sink, transformationMatrix().then(parentWorld), parentAlpha * alpha_);
}

}  // namespace ek
