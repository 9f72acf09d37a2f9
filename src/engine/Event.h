#pragma once
// Events and listeners.
//
// Dispatch copies the listener list before calling it, and skips listeners that
// were removed meanwhile, so a handler may add or remove listeners (its own
// included) at any time. The dispatching object and its ancestors are kept
// alive for the whole dispatch, so a handler may remove or release the very
// object whose event it handles (a scene replaced from inside a button handler).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ek {

class DisplayObject;

// Event data: none, text, a flag or an integer.
using EventData = std::variant<std::monostate, std::string, bool, int>;

class Event {
  public:
    explicit Event(std::string type, bool bubbles = false, EventData data = {})
        : type_(std::move(type)), bubbles_(bubbles), data_(std::move(data)) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    const EventData& data() const { return data_; }
    std::string text() const {
        auto p = std::get_if<std::string>(&data_);
        return p ? *p : std::string();
    }
    bool flag() const {
        auto p = std::get_if<bool>(&data_);
        return p && *p;
    }
    int number() const {
        auto p = std::get_if<int>(&data_);
        return p ? *p : 0;
    }

    DisplayObject* target() const { return target_; }
    DisplayObject* currentTarget() const { return currentTarget_; }
    void stopPropagation() { stopsPropagation_ = true; }
    void stopImmediatePropagation() { stopsPropagation_ = stopsImmediatePropagation_ = true; }
    bool propagationStopped() const { return stopsPropagation_; }
    bool immediatePropagationStopped() const { return stopsImmediatePropagation_; }

    // Set by the dispatcher.
    void setTarget(DisplayObject* t) { target_ = t; }
    void setCurrentTarget(DisplayObject* t) { currentTarget_ = t; }

  private:
    std::string type_;
    bool bubbles_;
    EventData data_;
    DisplayObject* target_ = nullptr;
    DisplayObject* currentTarget_ = nullptr;
    bool stopsPropagation_ = false;
    bool stopsImmediatePropagation_ = false;
};

using ListenerId = std::uint64_t;
using Listener = std::function<void(Event&)>;

class EventDispatcher {
  public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    // Returns an id for removeEventListener.
    ListenerId addEventListener(const std::string& type, Listener listener);
    void removeEventListener(ListenerId id);
    void removeEventListeners(const std::string& type);
    void removeAllEventListeners();
    bool hasEventListener(std::string_view type) const;

    // Calls this object's own listeners of the event's type (no bubbling).
    void invokeListeners(Event& event);

  protected:
    // A listener of "enterFrame" came or went: whoever keeps a list of the
    // frame's receivers must walk for it again.
    virtual void frameReceiversChanged() {}

  private:
    struct Record {
        ListenerId id;
        std::string type;
        Listener fn;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Record>> listeners_;
    ListenerId lastLocalId_ = 0;  // ids given while no runtime is current
};

// Common event types.
namespace events {
inline constexpr const char* kAdded = "added";
inline constexpr const char* kAddedToStage = "addedToStage";
inline constexpr const char* kRemoved = "removed";
inline constexpr const char* kRemovedFromStage = "removedFromStage";
inline constexpr const char* kEnterFrame = "enterFrame";
inline constexpr const char* kTouch = "touch";
inline constexpr const char* kTriggered = "triggered";
inline constexpr const char* kComplete = "complete";
inline constexpr const char* kKeyDown = "keyDown";
inline constexpr const char* kActivate = "activate";
inline constexpr const char* kDeactivate = "deactivate";
}  // namespace events

}  // namespace ek
