/*
 * Builds the island map and decides when it may be left. Back and the five holders share one flag,
 * _clickAble: the holders ask for it and clear it through the callbacks they are given, and Back
 * checks it too. A chosen holder animates and sends the scene change itself, so this screen only
 * has to stay closed meanwhile.
 */
#include "screens/StageScreen.h"
#include "data/SceneNames.h"

#include <string>

#include "assets/Assets.h"
#include "engine/Runtime.h"
#include "screens/StageHolder.h"

namespace emberkin {

namespace {
struct HolderPlace {
    float x, y;
};
// Each holder sits a drop's height above its icon's landing spot.
constexpr HolderPlace kPlaces[StageScreen::kStageCount] = {
    {600, -438}, {320, -368}, {460, -238}, {740, -238}, {880, -368}};
}  // namespace

StageScreen::StageScreen() {
    setName("StageScreen");
}

void StageScreen::onEnter() {
    dispatchEventWith(events::kLoading, false, true);
    auto weak = weakAs<StageScreen>();
    // Everything drawn here belongs to the welcome set.
    Assets::prepareAssetsTextures({}, [weak] {
        // Skips a screen that has already left, and one already drawn, which would get a second
        // set of holders.
        if (auto self = weak.lock(); self && !self->_removed && !self->_drawn) self->draw();
    });
}

void StageScreen::draw() {
    _drawn = true;
    _backgroundImage = std::make_shared<ek::Image>(Assets::getAssetsTexture("BgScreenSelect"));
    addChild(_backgroundImage);
    _islandImage = std::make_shared<ek::Image>(Assets::getAssetsTexture("BgScreenIsland"));
    _islandImage->setPosition(0, 220);
    addChild(_islandImage);

    _buttonBack = std::make_shared<ek::Button>(Assets::frame("ButtonAtlas", "Button_Back_0001"),
                                               Assets::frame("ButtonAtlas", "Button_Back_0002"));
    _buttonBack->setName("Button_Back");
    _buttonBack->setPosition(20, 560);
    listen(*_buttonBack, ek::events::kTriggered, [this](ek::Event&) {
        // Once a stage is chosen Back does nothing; otherwise it could ask for the welcome scene
        // while the chosen icon is still on its way to asking for another.
        if (_clickAble) dispatchEventWith(events::kGotoScene, false, std::string(scenes::kWelcome));
    });
    addChild(_buttonBack);

    for (int s = 1; s <= kStageCount; ++s) {
        // The holders leave with the map: the map is alive whenever they call.
        auto h = std::make_shared<StageHolder>(
            StageHolder::Map{.clickAble = [this] { return _clickAble; },
                             .lock = [this] { _clickAble = false; }},
            s);
        // Stage 1 is placed at y -438, and the icon's drop of 768 inside the holder brings its
        // foot to 330.
        h->setPosition(kPlaces[s - 1].x, kPlaces[s - 1].y);
        _holders.push_back(h);
        addChild(h);
    }
    dispatchEventWith(events::kLoading, false, false);
}

void StageScreen::onLeave() {
    _removed = true;
}

// Holders are added in stage order, so stage s is at index s - 1. Before draw() the list is empty
// and the result is null.
StageHolder* StageScreen::holder(int stage) const {
    if (stage < 1 || stage > int(_holders.size())) return nullptr;
    return _holders[std::size_t(stage - 1)].get();
}

}  // namespace emberkin
