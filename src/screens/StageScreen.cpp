#include "screens/StageScreen.h"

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
    addEventListener(ek::events::kAddedToStage, [this](ek::Event& e) {
        if (e.target() == this) onAddedToStage();
    });
    addEventListener(ek::events::kRemovedFromStage, [this](ek::Event& e) {
        if (e.target() == this) onRemovedFromStage();
    });
}

void StageScreen::onAddedToStage() {
    dispatchEventWith("loading", false, true);
    auto weak = weakAs<StageScreen>();
    // Everything drawn here belongs to the welcome set.
    Assets::prepareAssetsTextures({}, [weak] {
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
    _backId = _buttonBack->addEventListener(ek::events::kTriggered, [this](ek::Event&) {
        if (_clickAble) dispatchEventWith("gotoScene", false, std::string("screens.WelcomeScreen"));
    });
    addChild(_buttonBack);

    auto weak = weakAs<StageScreen>();
    for (int s = 1; s <= kStageCount; ++s) {
        auto h = std::make_shared<StageHolder>(weak, s);
        h->setPosition(kPlaces[s - 1].x, kPlaces[s - 1].y);
        _holders.push_back(h);
        addChild(h);
    }
    dispatchEventWith("loading", false, false);
}

void StageScreen::onRemovedFromStage() {
    _removed = true;
    if (_buttonBack && _backId) _buttonBack->removeEventListener(_backId);
    _backId = 0;
    ek::tweens().killTweensOfTree(this);
}

StageHolder* StageScreen::holder(int stage) const {
    if (stage < 1 || stage > int(_holders.size())) return nullptr;
    return _holders[std::size_t(stage - 1)].get();
}

}  // namespace emberkin
