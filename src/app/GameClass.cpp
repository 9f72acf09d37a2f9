#include "app/GameClass.h"

#include "app/QuitClass.h"
#include "app/SceneRegistry.h"
#include "assets/Assets.h"
#include "assets/AssetsSource.h"
#include "data/DataValue.h"
#include "data/SceneNames.h"
#include "engine/Runtime.h"
#include "screens/LoadingScreen.h"

namespace emberkin {

namespace {
void trace(const std::string& ev, std::vector<ek::TraceField> fields = {}) {
    auto& t = ek::rt().trace();
    if (t.enabled()) t.emit(ev, fields);
}
}  // namespace

// The dialog is the director's own child: its No reaches the director only
// while the dialog is shown.
GameClass::GameClass() : _quitClass(std::make_shared<QuitClass>([this] { hideQuit(); })) {
    setName("GameClass");
}

GameClass::~GameClass() = default;

void GameClass::onEnter() {
    // The director's own scope: the notices stop when it leaves the stage.
    auto weak = weakAs<GameClass>();
    if (auto* gfx = ek::rt().services.graphics) {
        gfx->onTexturesLost = [weak] {
            if (auto self = weak.lock()) self->onTexturesLost();
        };
    }
    // Pictures being downloaded: their figure and, when the download fails,
    // the message with its retry, on the loading picture.
    AssetsLoader::FetchListener fetching;
    fetching.progress = [weak](std::size_t ready, std::size_t total) {
        if (auto self = weak.lock(); self && self->_loadingScreen)
            self->_loadingScreen->showProgress(ready, total);
    };
    fetching.failed = [weak](const std::string&, std::function<void()> retry) {
        if (auto self = weak.lock(); self && self->_loadingScreen)
            self->_loadingScreen->showFailure(std::move(retry));
    };
    Assets::setFetchListener(std::move(fetching));
}

void GameClass::onBuild() {
    Assets::setSoundSetting([] { return DataValue::current()._soundActive; });
    // The loading picture is wanted at once and the font soon after: both are
    // decoded on the workers while the progress and the library are read.
    Assets::predecode({AssetsSource::kLoadingPicture, AssetsSource::kFontTexture});
    if (auto* stores = ek::rt().services.stores) {
        std::string failure;
        DataValue::current().load(*stores, &failure);
        // The game goes on from a fresh record; its saves will say why they fail.
        if (!failure.empty())
            ek::reportStoreProblem("the saved progress could not be read: " + failure +
                                   "; playing on without it");
    }
    _loadingScreen = std::make_shared<LoadingScreen>();
    addChildAt(_loadingScreen, 0);
    _loadingScreen->addLoading();
    auto weak = weakAs<GameClass>();
    Assets::loadAssetsLibrary("media/Library.xml", [weak] {
        if (auto self = weak.lock()) self->onLibraryLoaded();
    });
}

void GameClass::onLeave() {
    _keyId = 0;  // the back key's listener stops with the scope
    if (auto* gfx = ek::rt().services.graphics) gfx->onTexturesLost = nullptr;
    Assets::setFetchListener({});
}

void GameClass::onTexturesLost() {
    trace("restore", {{"on", true}});
    if (!_restoreScreen) {
        _restoreScreen = std::make_shared<LoadingScreen>();
        _restoreScreen->setName("RestoreScreen");
    }
    // The loading picture is the first texture back.
    auto weak = weakAs<GameClass>();
    Assets::restoreTextures([weak] {
        if (auto self = weak.lock()) self->onTexturesRestored();
    });
    if (_restoreScreen && _restoreScreen->parent() != this) {
        addChild(_restoreScreen);
        _restoreScreen->addLoading();
    }
}

void GameClass::onTexturesRestored() {
    if (_restoreScreen) _restoreScreen->removeFromParent();
    _restoreScreen.reset();
    trace("restore", {{"on", false}});
}

void GameClass::onLibraryLoaded() {
    _loadingScreen->removeLoading();
    Assets::loadBitmapFonts();
    Assets::prepareSounds();
    Assets::setMusicBackground(1);
    Assets::setMusicPoint(0);
    Assets::playMusic();

    auto& rt = ek::rt();
    if (auto* ads = rt.services.adverts) {
        if (ads->bannerSupported()) {
            ads->initBanner(EMBERKIN_BANNER_PUBLISHER_ID);
            ads->showBanner();
        }
        ads->startInterstitial(EMBERKIN_INTERSTITIAL_APP_ID, EMBERKIN_INTERSTITIAL_SIGNATURE);
    }
    onShowChart();
    onToScene(scenes::kWelcome);
    if (!_keyId) _keyId = listenStage(ek::events::kKeyDown, [this](ek::Event&) { keyPressed(); });
}

void GameClass::onToScene(const std::string& sceneName) {
    SceneRegistry::Factory factory = SceneRegistry::instance().find(sceneName);
    if (!factory) return;  // a scene this build does not have: stay where we are
    Assets::getSound("clickSound");
    if (_boxDisplay) {
        // Keep the old scene alive until its removal handling has finished.
        auto old = std::move(_boxDisplay);
        for (const char* ev :
             {events::kGotoScene, events::kSaveData, events::kLoading, events::kShowChart})
            old->removeEventListeners(ev);
        old->removeFromParent();
    }
    std::shared_ptr<ek::Container> scene = factory();
    scene->addEventListener(events::kGotoScene, [this](ek::Event& e) { onToScene(e.text()); });
    scene->addEventListener(events::kSaveData, [this](ek::Event&) { onSaveData(); });
    scene->addEventListener(events::kLoading, [this](ek::Event& e) { onLoading(e.flag()); });
    scene->addEventListener(events::kShowChart, [this](ek::Event&) { onShowChart(); });
    _boxDisplay = scene;
    trace("scene", {{"name", sceneName}});
    // The quit dialog, when shown, stays on top of the new scene, and so does
    // the picture covering textures on their way back.
    if (quitShown())
        addChildAt(scene, getChildIndex(_quitClass.get()));
    else if (restoringTextures() && _restoreScreen->parent() == this)
        addChildAt(scene, getChildIndex(_restoreScreen.get()));
    else
        addChild(scene);
    if (auto* ads = ek::rt().services.adverts; ads && ads->bannerSupported()) {
        bool menu = sceneName == scenes::kWelcome || sceneName == scenes::kStage ||
                    sceneName == scenes::kLevel;
        ads->setBannerVisible(menu);
    }
    _dataScreen = sceneName;
}

void GameClass::onLoading(bool on) {
    trace("loading", {{"on", on}});
    if (on) {
        _dataLoading = true;
        _loadingScreen->addLoading();
    } else {
        _loadingScreen->removeLoading();
        _dataLoading = false;
    }
}

void GameClass::onSaveData() {
    auto* stores = ek::rt().services.stores;
    std::string failure;
    bool ok = stores && DataValue::current().save(*stores, &failure);
    trace("save", {{"ok", ok}});
    // The player plays on; the change lives in memory until a later save succeeds.
    if (!ok && stores) ek::reportFailedSave(failure);
}

void GameClass::onShowChart() {
    auto* ads = ek::rt().services.adverts;
    if (!ads) return;
    if (ads->interstitialCached())
        ads->cacheInterstitial();
    else
        ads->showInterstitial();
}

bool GameClass::quitShown() const {
    return _quitClass && _quitClass->parent() == this;
}

void GameClass::showQuit() {
    // Before the welcome set has arrived the key does nothing: the first key
    // then gives a visible dialog, never an empty one.
    if (!QuitClass::picturesLoaded()) return;
    if (_quitChartId) _quitClass->removeEventListener(_quitChartId);
    _quitChartId =
        _quitClass->addEventListener(events::kShowChart, [this](ek::Event&) { onShowChart(); });
    addChild(_quitClass);
}

void GameClass::hideQuit() {
    if (_quitChartId) _quitClass->removeEventListener(_quitChartId);
    _quitChartId = 0;
    removeChild(_quitClass.get());
}

void GameClass::keyPressed() {
    // The player cannot see what the key would do.
    if (restoringTextures()) return;
    const std::string& s = _dataScreen;
    if (s == scenes::kWelcome) {
        if (quitShown())
            hideQuit();
        else
            showQuit();
        return;
    }
    if (_dataLoading) return;
    if (s == scenes::kCredit || s == scenes::kStage)
        onToScene(scenes::kWelcome);
    else if (s == scenes::kLevel)
        onToScene(scenes::kStage);
    else if (s == scenes::kComic || s.rfind(scenes::kLevelPrefix, 0) == 0)
        onToScene(scenes::kLevel);
}

}  // namespace emberkin
