/*
 * Runs one stage icon through a fixed sequence: drop in, wait for a touch, bounce, rise out of
 * view, change scene. Each animation starts the next part from its completion callback, which
 * holds the icon weakly. The state is worked out once, at construction, from the shared progress
 * record. Choosing a stage closes the whole map through the Map callbacks before the bounce
 * starts, so only one icon can be on its way out.
 */
#include "screens/StageHolder.h"
#include "data/SceneNames.h"

#include <string>

#include "assets/Assets.h"
#include "data/DataValue.h"
#include "engine/Runtime.h"
#include "engine/TouchEvent.h"
#include "framework/Pictures.h"

namespace emberkin {

namespace {
constexpr float kDropFrames = 30;
constexpr float kDropDelayStep = 10;  // stage s drops (s - 1) x 10 frames after stage 1
constexpr float kLockX = -35;
constexpr float kLockY = -200;
constexpr float kBounceHeight = 40;
constexpr float kBounceFrames = 15;
constexpr int kBounceLegs = 4;  // up, down, up, down
constexpr float kRiseHeight = 600;
constexpr float kRiseFrames = 15;
}  // namespace

StageHolder::State StageHolder::stateOf(int stage) {
    if (stage < 1 || stage > DataValue::kStages) return State::Locked;
    const auto& rows = DataValue::current()._myFlameReward;
    std::size_t row = std::size_t(stage - 1);
    // A record without this stage's row cannot tell it is open.
    if (row >= rows.size() || rows[row].empty() || rows[row][0] == DataValue::kLocked)
        return State::Locked;
    // Here 1 means that the stage can be entered, whatever the field's name suggests; other values
    // give ComingSoon.
    return DataValue::current()._myComingSoon[row] == 1 ? State::Open : State::ComingSoon;
}

StageHolder::StageHolder(Map map, int stage)
    : _map(std::move(map)), _stage(stage), _state(stateOf(stage)) {
    setName("StageHolder" + std::to_string(stage));
}

void StageHolder::onBuild() {
    _backgroundImage = std::make_shared<ek::Image>(
        Assets::frame("StageAtlas", "Icon_Level_0" + std::to_string(_stage)));
    pivoted(_backgroundImage, kBottomCentre);
    addChild(_backgroundImage);
    if (_state == State::Locked) {
        _lockImage = std::make_shared<ek::Image>(Assets::frame("StageAtlas", "Icon_Lock"));
        _lockImage->setPosition(kLockX, kLockY);
        addChild(_lockImage);
    } else {
        // A stage that is coming soon has no lock picture either, but its touches are ignored.
        _clickAble = _state == State::Open;
    }
}

// The drop runs to fixed places, so an entry after it has landed moves
// nothing.
void StageHolder::onEnter() {
    // Stage 3 waits 20 frames and lands at frame 50.
    float delay = float(_stage - 1) * kDropDelayStep;
    auto weak = weakAs<StageHolder>();
    tweenTo(_backgroundImage, kDropFrames, {{ek::Prop::Y, kDropDistance}},
            {.ease = ek::Ease::BackOut, .delay = delay, .onComplete = [weak] {
                 if (auto self = weak.lock()) self->onLanded();
             }});
    // The lock is a sibling of the picture, not its child, so it needs its own tween. The same
    // length, ease and delay keep the two together while the lock goes from -200 to 568.
    if (_lockImage)
        tweenTo(_lockImage, kDropFrames, {{ek::Prop::Y, kLockY + kDropDistance}},
                {.ease = ek::Ease::BackOut, .delay = delay});
}

void StageHolder::onLanded() {
    // Touches are taken only from the first landing on; a repeated call would add a second
    // listener.
    if (_landed || !isOnStage()) return;
    _landed = true;
    _touchId = listen(*this, ek::events::kTouch, [this](ek::Event& e) { onTouch(e); });
}

void StageHolder::onTouch(ek::Event& e) {
    auto& te = static_cast<ek::TouchEvent&>(e);
    if (te.phase() != ek::TouchPhase::Ended) return;
    // Both sides must agree: this icon has to be open and the map must still take a choice. A
    // holder without the map callback takes none.
    if (!_clickAble || !_map.clickAble || !_map.clickAble()) return;
    choose();
}

void StageHolder::choose() {
    unlisten(_touchId);
    _touchId = 0;
    _chosen = true;
    if (_map.lock) _map.lock();
    _clickAble = false;
    // Set before the scene change, because the comic and the level list read it when they enter.
    DataValue::current()._myCurrentStage = _stage;

    auto weak = weakAs<StageHolder>();
    // Three repeats after the first run make four legs: 768, 728, 768, 728, 768. An even number of
    // legs ends at the landing spot, where rise() takes over.
    tweenTo(_backgroundImage, kBounceFrames, {{ek::Prop::Y, kDropDistance - kBounceHeight}},
            {.repeat = kBounceLegs - 1, .yoyo = true, .onComplete = [weak] {
                 if (auto self = weak.lock()) self->rise();
             }});
}

void StageHolder::rise() {
    auto weak = weakAs<StageHolder>();
    tweenTo(_backgroundImage, kRiseFrames, {{ek::Prop::Y, kDropDistance - kRiseHeight}},
            {.onComplete = [weak] {
                if (auto self = weak.lock(); self && self->isOnStage()) self->leave();
            }});
}

void StageHolder::leave() {
    std::size_t row = std::size_t(_stage - 1);
    // The first visit goes through the comic, later ones go straight to the level list. The mark
    // is set and saved as the comic is about to open, so leaving it halfway still counts as read.
    if (DataValue::current()._myComicReaded[row] == 0) {
        DataValue::current()._myComicReaded[row] = 1;
        dispatchEventWith(events::kSaveData, true);
        dispatchEventWith(events::kGotoScene, true, std::string(scenes::kComic));
    } else {
        dispatchEventWith(events::kGotoScene, true, std::string(scenes::kLevel));
    }
}

void StageHolder::onLeave() {
    // The touch listener and the tweens stop with the scope.
    _touchId = 0;
    _clickAble = false;
}

}  // namespace emberkin
