#include "engine/Stage.h"

#include <vector>

namespace ek {

Point TouchEvent::getLocation(const DisplayObject* space) const {
    if (!space) return global_;
    return space->globalToLocal(global_);
}

bool TouchEvent::interactsWith(const DisplayObject* obj) const {
    for (const DisplayObject* o = touchTarget_; o; o = o->parent())
        if (o == obj) return true;
    return false;
}

bool TouchEvent::isOver(const DisplayObject* obj) const {
    if (!obj || !stage_ || !obj->isOnStage()) return false;
    DisplayObject* hit = stage_->hitTest(global_);
    for (const DisplayObject* o = hit; o; o = o->parent())
        if (o == obj) return true;
    return false;
}

DisplayObject* Stage::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (DisplayObject* hit = Container::hitTest(local)) return hit;
    return localBounds().contains(local.x, local.y) ? this : nullptr;
}

void Stage::dropTouchWithin(const DisplayObject& obj) {
    if (!touchTarget_) return;
    for (const DisplayObject* o = touchTarget_.get(); o; o = o->parent())
        if (o == &obj) {
            touchTarget_.reset();
            return;
        }
}

void Stage::touch(TouchPhase phase, float x, float y) {
    Point p{x, y};
    // A target that left without being removed through its parent (its tree
    // was released): dropped like any other.
    if (touchTarget_ && !touchTarget_->isOnStage()) touchTarget_.reset();
    if (phase == TouchPhase::Began) {
        if (touchActive()) return;  // single touch: a second finger is ignored
        DisplayObject* hit = hitTest(p);
        if (!hit || hit == this) {
            if (!weak_from_this().lock()) return;
            touchingStage_ = true;
        } else {
            touchTarget_ = hit->weak_from_this().lock();
            if (!touchTarget_) return;
        }
    } else if (!touchActive()) {
        return;  // a move or an end without a touch that began, or a dropped one
    }
    lastTouch_ = p;
    std::shared_ptr<DisplayObject> target = touchingStage_ ? weak_from_this().lock() : touchTarget_;
    if (phase == TouchPhase::Ended) {
        touchTarget_.reset();
        touchingStage_ = false;
    }
    if (!target) return;
    // The path of the bubble is fixed when it starts: a handler that removes
    // the target (a scene replaced from its own button) ends only the later
    // phases.
    TouchEvent e(phase, p, target.get(), this);
    target->dispatchEvent(e);
}

namespace {
void collectFrameListeners(const DisplayObjectPtr& o, std::vector<DisplayObjectPtr>& out) {
    if (o->hasEventListener(events::kEnterFrame)) out.push_back(o);
    if (auto* c = o->asContainer())
        for (auto& ch : c->children()) collectFrameListeners(ch, out);
}
}  // namespace

void Stage::gatherFrameReceivers(const DisplayObjectPtr& self, std::vector<DisplayObjectPtr>& out) {
    if (knownReceiversValid_) {
        bool allThere = true;
        for (auto& w : knownReceivers_) {
            auto o = w.lock();
            if (!o) {
                allThere = false;
                break;
            }
            out.push_back(std::move(o));
        }
        if (allThere) return;
        out.clear();
    }
    collectFrameListeners(self, out);
    knownReceivers_.assign(out.begin(), out.end());
    knownReceiversValid_ = true;
}

void Stage::dispatchEnterFrame() {
    // The list of receivers is kept between frames for its room; a handler
    // that sends frames again (a test driving the stage) gets a list of its own.
    std::vector<DisplayObjectPtr> local;
    std::vector<DisplayObjectPtr>& receivers = sendingFrame_ ? local : frameReceivers_;
    const bool outer = !sendingFrame_;
    sendingFrame_ = true;
    auto self = weak_from_this().lock();
    if (self) gatherFrameReceivers(self, receivers);
    const std::string type = events::kEnterFrame;
    for (auto& o : receivers) {
        // Removed by an earlier receiver's handler: no more frames for it.
        if (o.get() != this && !o->isOnStage()) continue;
        Event e(type);
        e.setTarget(o.get());
        e.setCurrentTarget(o.get());
        o->invokeListeners(e);
    }
    receivers.clear();
    if (outer) sendingFrame_ = false;
}

}  // namespace ek
