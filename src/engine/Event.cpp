#include "engine/Event.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/SmallList.h"

namespace ek {

namespace {
// Listener ids of one run: unique among all dispatchers, so that a scope can
// keep the ids of listeners it put on several objects side by side.
struct ListenerIds {
    ListenerId last = 0;
};
// Dispatchers made without a runtime (a test's bare objects) count on their own.
ListenerId nextListenerId(ListenerId& local) {
    if (!Runtime::hasCurrent()) return ++local;
    return ++rt().context().get<ListenerIds>().last;
}
}  // namespace

namespace {
bool isEnterFrame(std::string_view type) {
    return type == events::kEnterFrame;
}
}  // namespace

EventDispatcher::~EventDispatcher() {
    // A dispatch that is still copying our list may hold records: mark them dead.
    for (auto& r : listeners_) r->removed = true;
}

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener) {
    auto rec =
        std::make_shared<Record>(Record{nextListenerId(lastLocalId_), type, std::move(listener)});
    listeners_.push_back(rec);
    if (isEnterFrame(type)) frameReceiversChanged();
    return rec->id;
}

void EventDispatcher::removeEventListener(ListenerId id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        if ((*it)->id == id) {
            (*it)->removed = true;
            if (isEnterFrame((*it)->type)) frameReceiversChanged();
            listeners_.erase(it);
            return;
        }
    }
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    if (isEnterFrame(type)) frameReceiversChanged();
    std::erase_if(listeners_, [&](const std::shared_ptr<Record>& r) {
        if (r->type != type) return false;
        r->removed = true;
        return true;
    });
}

void EventDispatcher::removeAllEventListeners() {
    frameReceiversChanged();
    for (auto& r : listeners_) r->removed = true;
    listeners_.clear();
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const std::shared_ptr<Record>& r) { return r->type == type; });
}

void EventDispatcher::invokeListeners(Event& event) {
    if (listeners_.empty()) return;
    // Nearly always one or two listeners match: the copy lives on the stack
    // then, with no allocation in the many dispatches of every frame.
    SmallList<std::shared_ptr<Record>, 4> snapshot;
    for (auto& r : listeners_)
        if (r->type == event.type()) snapshot.push_back(r);
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        const auto& r = snapshot[i];
        if (r->removed) continue;
        // The snapshot keeps the record (and so the callable) alive even if the
        // listener removes itself.
        r->fn(event);
        if (event.immediatePropagationStopped()) break;
    }
}

}  // namespace ek
