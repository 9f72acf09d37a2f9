/*
 * Builds one level icon from the values given to the constructor and turns a finished touch into a
 * scene change. A locked icon gets only the lock picture and no touch listener. An open one stores
 * its level in the shared DataValue and then sends the scene name upwards as a bubbling event, so
 * the screen around it needs no link to the icon.
 */
#include "screens/LevelHolder.h"
#include "data/SceneNames.h"

#include <string>

#include "assets/Assets.h"
#include "data/DataValue.h"
#include "engine/TouchEvent.h"
#include "framework/Pictures.h"

namespace emberkin {

namespace {
struct FlamePlace {
    const char* frame;
    float x, y;
};
constexpr FlamePlace kFlames[3] = {
    {"FlameIconS_Left", 27, 124}, {"FlameIconS_Mid", 70, 118}, {"FlameIconS_Right", 112, 129}};

std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}
}  // namespace

LevelHolder::LevelHolder(bool locked, int stage, int level, int flames)
    : _locked(locked), _stage(stage), _level(level), _flameCount(flames) {
    setName("LevelHolder" + twoDigits(level));
}

int LevelHolder::flamesShown() const {
    int n = 0;
    for (const auto& f : _flames)
        if (f && f->visible()) ++n;
    return n;
}

void LevelHolder::onBuild() {
    if (_locked) {
        _backgroundImage = std::make_shared<ek::Image>(Assets::frame("DragonAtlas", "LevelLocked"));
        addChild(_backgroundImage);
        return;
    }
    // Stage 1, level 10 takes frame "Icon_S01L10" from "IconLevel01Atlas".
    std::string atlas = "IconLevel" + twoDigits(_stage) + "Atlas";
    _backgroundImage = std::make_shared<ek::Image>(
        Assets::frame(atlas, "Icon_S" + twoDigits(_stage) + "L" + twoDigits(_level)));
    addChild(_backgroundImage);
    // Flame codes other than 1 to 3 show none.
    int shown = (_flameCount >= 1 && _flameCount <= 3) ? _flameCount : 0;
    for (int i = 0; i < 3; ++i) {
        auto f = std::make_shared<ek::Image>(Assets::frame("DragonAtlas", kFlames[i].frame));
        pivoted(f, kCentre);
        f->setPosition(kFlames[i].x, kFlames[i].y);
        // All three flames are built and the count only sets which are visible: with 2, the left
        // and middle ones show and the right one is hidden.
        f->setVisible(i < shown);
        _flames[std::size_t(i)] = f;
        addChild(f);
    }
}

void LevelHolder::onEnter() {
    if (!_locked) listen(*this, ek::events::kTouch, [this](ek::Event& e) { onTouch(e); });
}

void LevelHolder::onTouch(ek::Event& e) {
    auto& te = static_cast<ek::TouchEvent&>(e);
    if (te.phase() != ek::TouchPhase::Ended || _locked) return;
    std::string scene = scenes::level(_stage, _level);
    // An empty name means there is no scene for this stage and level, so the current level is left
    // unchanged.
    if (scene.empty()) return;
    // Stored before the event goes out, so whatever handles the scene change already reads the new
    // level.
    DataValue::current()._myCurrentLevel = _level;
    dispatchEventWith(events::kGotoScene, true, scene);
}

}  // namespace emberkin
