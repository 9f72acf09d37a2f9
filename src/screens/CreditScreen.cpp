/*
 * Loads one picture, then shows it with a Back button that asks for the welcome scene. The loading
 * flag raised in onEnter() comes down at the end of draw(), so the overlay covers the whole wait.
 */
#include "screens/CreditScreen.h"
#include "data/SceneNames.h"

#include "assets/Assets.h"

namespace emberkin {

CreditScreen::CreditScreen() {
    setName("CreditScreen");
}

void CreditScreen::onEnter() {
    dispatchEventWith(events::kLoading, false, true);
    auto weak = weakAs<CreditScreen>();
    Assets::prepareAssetsTextures({"BgCredit"}, [weak] {
        if (auto self = weak.lock(); self && !self->_removed) self->draw();
    });
}

void CreditScreen::draw() {
    _backgroundImage = std::make_shared<ek::Image>(Assets::getAssetsTexture("BgCredit"));
    addChild(_backgroundImage);
    _buttonBack = std::make_shared<ek::Button>(Assets::frame("ButtonAtlas", "Button_Back_0001"),
                                               Assets::frame("ButtonAtlas", "Button_Back_0002"));
    _buttonBack->setPosition(20, 560);
    _buttonBack->addEventListener(ek::events::kTriggered, [this](ek::Event&) {
        dispatchEventWith(events::kGotoScene, false, std::string(scenes::kWelcome));
    });
    addChild(_buttonBack);
    dispatchEventWith(events::kLoading, false, false);
}

void CreditScreen::onLeave() {
    // Tells a load that finishes later to skip draw(), as the object can still be alive after it
    // has left the stage.
    _removed = true;
    if (_backgroundImage) removeChild(_backgroundImage.get());
    Assets::disposeAssetsTextures({"BgCredit"});
}

}  // namespace emberkin
