/*
 * Fills the dialog with its pictures and buttons on entry and empties it on leaving, so one object
 * can be shown many times. Yes goes to the system service, No to the callback given at
 * construction.
 */
#include "app/QuitClass.h"

#include "assets/Assets.h"
#include "assets/AssetsLoader.h"
#include "engine/Runtime.h"

namespace emberkin {

QuitClass::QuitClass(std::function<void()> onNo) : _onNo(std::move(onNo)) {
    setName("QuitClass");
}

bool QuitClass::picturesLoaded() {
    const AssetsLoader* loader = AssetsLoader::getIntance();
    // onEnter takes its textures from just these two assets; a change there must be matched here.
    return loader->isLoaded("BgSummary") && loader->isLoaded("QuitAtlas");
}

void QuitClass::onEnter() {
    _backgroundBlackImage = std::make_shared<ek::Image>(Assets::getAssetsTexture("BgSummary"));
    _backgroundImage = std::make_shared<ek::Image>(Assets::frame("QuitAtlas", "Background_Quit"));
    _backgroundImage->setPosition(212, 166);
    _buttonNo = std::make_shared<ek::Button>(Assets::frame("QuitAtlas", "Button_No_0001"),
                                             Assets::frame("QuitAtlas", "Button_No_0002"));
    _buttonNo->setPosition(440, 360);
    _buttonYes = std::make_shared<ek::Button>(Assets::frame("QuitAtlas", "Button_Yes_0001"),
                                              Assets::frame("QuitAtlas", "Button_Yes_0002"));
    _buttonYes->setPosition(740, 360);
    // Added back to front: the dimming picture lies under the panel, and the buttons above both.
    addChild(_backgroundBlackImage);
    addChild(_backgroundImage);
    addChild(_buttonNo);
    addChild(_buttonYes);
    listen(*_buttonYes, ek::events::kTriggered, [](ek::Event&) {
        if (auto* sys = ek::rt().services.system) sys->exitApplication();
    });
    listen(*_buttonNo, ek::events::kTriggered, [this](ek::Event&) {
        if (_onNo) _onNo();
    });
}

void QuitClass::onLeave() {
    // Without this, the next entry would add a second set over the old one.
    removeChildren();
    _backgroundBlackImage.reset();
    _backgroundImage.reset();
    _buttonNo.reset();
    _buttonYes.reset();
}

}  // namespace emberkin
