/*
 * Manages the overlay's three displays: the picture, the download percentage and the failure
 * message. The picture is added and removed by the caller, while the percentage and the message
 * are both cleared by hideDownload(), which runs on removal, on leaving, before a new message and
 * when the retry button is pressed. The text field is built once and reused; the message is built
 * anew each time.
 */
#include "screens/LoadingScreen.h"

#include <string>

#include "assets/Assets.h"
#include "assets/AssetsSource.h"
#include "framework/Pictures.h"

namespace emberkin {

void LoadingScreen::addLoading() {
    _backgroundImage =
        std::make_shared<ek::Image>(Assets::getTexture(AssetsSource::kLoadingPicture));
    addChild(_backgroundImage);
}

void LoadingScreen::removeLoading() {
    // The picture may already have been taken out of the overlay, so its parent is checked first.
    if (_backgroundImage && _backgroundImage->parent() == this) removeChild(_backgroundImage.get());
    hideDownload();
}

void LoadingScreen::showProgress(std::size_t ready, std::size_t total) {
    if (!_progress) {
        _progress = std::make_shared<ek::TextField>(1280, 60, "", "DragonFont", 40, 0xFFFFFF);
        _progress->setName("LoadingProgress");
        _progress->setHAlign(ek::HAlign::Center);
        _progress->setVAlign(ek::VAlign::Center);
        _progress->setPosition(0, 600);
        untouchable(_progress);
    }
    // Division rounds down, so 2 of 3 files reads 66% and 100% appears only when all are in. A
    // total of 0 reads 0% instead of dividing by zero.
    const std::size_t percent = total > 0 ? ready * 100 / total : 0;
    _progress->setText("LOADING " + std::to_string(percent) + "%");
    if (_progress->parent() != this) addChild(_progress);
}

void LoadingScreen::showFailure(std::function<void()> retry) {
    hideDownload();
    // The tutorial's board over the summary's dim: the game's way of
    // telling the player something.
    _failure = std::make_shared<ek::Container>();
    _failure->setName("DownloadFailed");
    _failure->addChild(std::make_shared<ek::Image>(Assets::getAssetsTexture("BgSummary")));
    auto panel = std::make_shared<ek::Image>(Assets::frame("DragonAtlas", "TutorialBase"));
    panel->setPosition(267, 92);
    _failure->addChild(panel);
    auto text = std::make_shared<ek::TextField>(680, 120, kFailureText, "DragonFont", 34, 0xFFFFFF);
    text->setName("DownloadFailedText");
    text->setHAlign(ek::HAlign::Center);
    text->setVAlign(ek::VAlign::Center);
    text->setPosition(290, 160);
    _failure->addChild(text);
    _retry = std::make_shared<ek::Button>(Assets::frame("ButtonAtlas", "Button_Restart_0001"),
                                          Assets::frame("ButtonAtlas", "Button_Restart_0002"));
    _retry->setName("Button_Retry");
    _retry->setPosition(585, 380);
    _failure->addChild(_retry);
    addChild(_failure);
    _retryId = listen(*_retry, ek::events::kTriggered, [this, retry](ek::Event&) {
        // The button and its panel last until this handler has run, even if
        // the retry fails again at once and shows new ones.
        auto button = _retry;
        auto failure = _failure;
        // Must come before the retry: a retry that fails at once puts up a new message, and hiding
        // afterwards would remove that one.
        hideDownload();
        if (retry) retry();
    });
}

// Can be called in any state, as each part is checked first. The id goes back to 0 so that the
// same listener is not removed twice.
void LoadingScreen::hideDownload() {
    if (_progress) _progress->removeFromParent();
    if (_retryId) unlisten(_retryId);
    _retryId = 0;
    if (_failure) _failure->removeFromParent();
    _failure.reset();
    _retry.reset();
}

void LoadingScreen::onLeave() {
    hideDownload();
}

}  // namespace emberkin
