/*
 * Keeps an ordered list of shared children together with the link each child holds to its parent.
 * Adding takes the child out of its old parent, links it here and only then sends events; removing
 * sends events while the link still stands, then unlinks. Listeners may change the tree at either
 * point, so the code that calls them works on a list taken beforehand or checks the tree again
 * afterwards. Drawing runs forwards through the list and hit testing backwards, so the child drawn
 * last is asked first.
 */
#include "engine/Container.h"

#include <algorithm>

#include "engine/Stage.h"

namespace ek {

Container::~Container() {
    // No hooks from a destructor: the runtime may be going too.
    for (auto& c : children_) {
        // Someone else may still hold the child, and its raw parent pointer would dangle once this
        // container is gone.
        c->parent_ = nullptr;
        c->entered_ = false;
    }
}

void broadcastTo(DisplayObject& obj, Event& event) {
    if (auto* c = obj.asContainer()) {
        c->broadcastEvent(event);
    } else {
        event.setTarget(&obj);
        event.setCurrentTarget(&obj);
        // Holds the object through its own listeners, which may drop the last other reference;
        // empty for an object that no shared_ptr owns.
        auto keep = obj.weak_from_this().lock();
        obj.invokeListeners(event);
    }
}

namespace {
void collect(const DisplayObjectPtr& o, std::vector<DisplayObjectPtr>& out) {
    out.push_back(o);
    if (auto* c = o->asContainer())
        for (auto& ch : c->children()) collect(ch, out);
}
}  // namespace

namespace {
void collectRaw(DisplayObject* o, std::vector<DisplayObject*>& order,
                std::vector<DisplayObjectPtr>& keep) {
    order.push_back(o);
    // The raw list also covers an object that no shared_ptr owns; the others are held here until
    // the last listener has run.
    if (auto self = o->weak_from_this().lock()) keep.push_back(std::move(self));
    if (auto* c = o->asContainer())
        for (auto& ch : c->children()) collectRaw(ch.get(), order, keep);
}

// "addedToStage" or "removedFromStage" to obj's subtree, parents first, each
// object's hook just before its listeners. The receivers are fixed first.
void sendStageChange(DisplayObject& obj, bool entering) {
    std::vector<DisplayObject*> order;
    std::vector<DisplayObjectPtr> keep;
    collectRaw(&obj, order, keep);
    Event event(entering ? events::kAddedToStage : events::kRemovedFromStage);
    for (DisplayObject* o : order) {
        if (entering)
            enterStage(*o);
        else
            leaveStage(*o);
        event.setTarget(o);
        event.setCurrentTarget(o);
        o->invokeListeners(event);
    }
}
}  // namespace

void Container::broadcastEvent(Event& event) {
    std::vector<DisplayObjectPtr> all;
    auto self = weak_from_this().lock();
    if (self) {
        collect(self, all);
    } else {
        // Without a shared owner this object can't go into the list, so it is served separately,
        // still ahead of its descendants, which are collected before its listeners can change
        // them.
        for (auto& ch : children_) collect(ch, all);
        event.setTarget(this);
        event.setCurrentTarget(this);
        invokeListeners(event);
    }
    for (auto& o : all) {
        event.setTarget(o.get());
        event.setCurrentTarget(o.get());
        o->invokeListeners(event);
    }
}

void Container::addChild(const DisplayObjectPtr& child) {
    addChildAt(child, numChildren());
}

void Container::addChildAt(const DisplayObjectPtr& child, int index) {
    if (!child || child.get() == this) return;
    if (auto* box = child->asContainer(); box && box->contains(this)) return;  // would make a cycle
    if (child->parent_ == this) {
        // Already a child here: only the order changes, and no events are sent.
        setChildIndex(child.get(), index);
        return;
    }
    // The old parent may hold the last other reference, so leaving it could destroy the child.
    DisplayObjectPtr keep = child;
    child->removeFromParent();
    // Clamped only now, because listeners to the removal may have changed the number of children.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    frameReceiversChanged();
    child->dispatchEventWith(events::kAdded, true);
    // A listener to "added" may have moved the child elsewhere, so its parent is checked before
    // the stage events go out.
    if (stage() && child->parent_ == this) sendStageChange(*child, true);
}

void Container::removeChild(const DisplayObject* child) {
    int i = getChildIndex(child);
    if (i >= 0) removeChildAt(i);
}

void Container::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return;
    DisplayObjectPtr child = children_[index];
    // Sent while the parent link is intact, since bubbling needs it.
    child->dispatchEventWith(events::kRemoved, true);
    if (Stage* s = stage()) {
        s->dropTouchWithin(*child);
        sendStageChange(*child, false);
    }
    // Handlers may have moved things around: detach wherever it is now.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
        frameReceiversChanged();
    }
}

void Container::removeChildren() {
    // Works from a copy, last child first; a listener may already have taken out a later entry,
    // which the parent check then skips.
    std::vector<DisplayObjectPtr> snapshot = children_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
        if ((*it)->parent_ == this) removeChild(it->get());
}

DisplayObjectPtr Container::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index];
}

DisplayObjectPtr Container::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

int Container::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (children_[i].get() == child) return i;
    return -1;
}

void Container::setChildIndex(const DisplayObject* child, int index) {
    int old = getChildIndex(child);
    if (old < 0) return;
    DisplayObjectPtr keep = children_[old];
    children_.erase(children_.begin() + old);
    // The index counts positions after the child is taken out: in A, B, C, moving A to 1 gives B,
    // A, C, and 9 is clamped to 2, giving B, C, A.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, keep);
    frameReceiversChanged();
}

bool Container::contains(const DisplayObject* obj) const {
    for (const DisplayObject* o = obj; o; o = o->parent()) {
        if (o == this) return true;
    }
    return false;
}

Rect Container::getBounds(const DisplayObject* space) const {
    Rect r;
    bool any = false;
    for (auto& c : children_) {
        Rect b = c->getBounds(space);
        // The first child sets the rectangle, so that the empty one at 0, 0 doesn't stretch the
        // union. Children at (10, 10) sized 20 by 20 and at (40, 5) sized 10 by 10 give (10, 5)
        // sized 40 by 25.
        if (!any) {
            r = b;
            any = true;
        } else {
            float l = std::min(r.x, b.x), t = std::min(r.y, b.y);
            float rr = std::max(r.right(), b.right()), bb = std::max(r.bottom(), b.bottom());
            r = Rect{l, t, rr - l, bb - t};
        }
    }
    if (!any) {
        // With no children the result has no size but still tells where this container's origin
        // lies in the given space.
        Point p = transformationMatrixTo(space).transform(0, 0);
        return Rect{p.x, p.y, 0, 0};
    }
    return r;
}

DisplayObject* Container::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject* c = children_[i].get();
        if (!c->visible() || !c->touchable()) continue;
        Matrix m = c->transformationMatrix();
        if (!m.invertible()) continue;  // scaled to nothing: no area to hit
        Point p = m.inverted().transform(local);
        // Only a child can answer; a touch in the gaps between children falls through to whatever
        // lies behind this container.
        if (DisplayObject* hit = c->hitTest(p)) return hit;
    }
    return nullptr;
}

void Container::render(RenderSink& sink, const Matrix& parentWorld, float parentAlpha) const {
    if (!visible() || alpha() <= 0) return;
    Matrix world = transformationMatrix().then(parentWorld);
    // Alpha multiplies down the tree: 0.5 inside 0.5 draws at 0.25.
    float a = parentAlpha * alpha();
    drawContent(sink, world, a);
    for (auto& c : children_) c->render(sink, world, a);
}

}  // namespace ek
