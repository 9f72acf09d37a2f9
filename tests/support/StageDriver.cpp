/*
 * Drives a runtime by queueing touches, keys and activity changes and then running frames so that
 * they take effect. All time passes through stepFrame, which the derived world supplies, so the
 * gestures here work the same in every world. Look-ups by pattern go through the headless object
 * finder, while look-ups by exact name walk the tree directly.
 */
#include "support/StageDriver.h"

#include <SDL_keycode.h>

#include <stdexcept>

#include "platform/headless/ObjectFinder.h"

namespace emberkin::test {

StageDriver::StageDriver(std::uint64_t seed)
    : runtime_(std::make_unique<ek::Runtime>(nullptr, seed)) {}

StageDriver::~StageDriver() = default;

void StageDriver::frames(int n) {
    for (int i = 0; i < n; ++i) stepFrame();
}

void StageDriver::waitMs(double ms) {
    // The tiny tolerance keeps rounding in the summed frame times from costing an extra frame. A
    // wait that ends inside a frame runs that frame whole.
    double end = runtime_->nowMs() + ms;
    while (runtime_->nowMs() + 1e-9 < end) frames(1);
}

void StageDriver::down(float x, float y) {
    runtime_->queueTouch(ek::TouchPhase::Began, x, y);
    frames(1);
}

void StageDriver::move(float x, float y) {
    runtime_->queueTouch(ek::TouchPhase::Moved, x, y);
    frames(1);
}

void StageDriver::up(float x, float y) {
    runtime_->queueTouch(ek::TouchPhase::Ended, x, y);
    frames(1);
}

void StageDriver::tap(float x, float y) {
    down(x, y);
    up(x, y);
}

void StageDriver::drag(float x1, float y1, float x2, float y2, int n) {
    down(x1, y1);
    // The last move already reaches the end point, so the release adds no jump; a drag takes n + 2
    // frames.
    for (int i = 1; i <= n; ++i)
        move(x1 + (x2 - x1) * float(i) / float(n), y1 + (y2 - y1) * float(i) / float(n));
    up(x2, y2);
}

void StageDriver::tapObject(const ek::DisplayObject& obj) {
    ek::Point p = platform::stageCentre(obj);
    tap(p.x, p.y);
}

void StageDriver::tapObject(const ek::DisplayObject* obj) {
    if (!obj) throw std::runtime_error("tapObject: no object to tap");
    tapObject(*obj);
}

void StageDriver::key() {
    runtime_->queueKey(int(SDLK_AC_BACK));
    frames(1);
}

void StageDriver::background() {
    runtime_->setActive(false);
    frames(1);
}

void StageDriver::foreground() {
    runtime_->setActive(true);
    frames(1);
}

ek::DisplayObject* StageDriver::find(const std::string& pattern, int k) const {
    auto found = platform::findObjects(runtime_->stage(), pattern);
    if (k < 0 || std::size_t(k) >= found.size()) return nullptr;
    return found[std::size_t(k)];
}

int StageDriver::count(const std::string& pattern) const {
    return int(platform::findObjects(runtime_->stage(), pattern).size());
}

void StageDriver::collectNamed(const ek::DisplayObject& root, const std::string& name,
                               std::vector<ek::DisplayObject*>& out) {
    // The const is dropped so that callers can get a changeable object from a const level.
    auto& obj = const_cast<ek::DisplayObject&>(root);
    // A parent is added before its children, which gives the depth-first order that named() and
    // lastNamed() count in.
    if (obj.name() == name) out.push_back(&obj);
    if (auto* c = dynamic_cast<const ek::Container*>(&root))
        for (const auto& child : c->children()) collectNamed(*child, name, out);
}

}  // namespace emberkin::test
