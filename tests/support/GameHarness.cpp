/*
 * Builds a running game around the runtime that StageDriver owns. The constructor installs the
 * headless platform and routes trace events into memory; after that a test starts either the whole
 * game through its entry object or a single level without it. Every frame goes through
 * stepFrame(), which steps the platform, so time, loading and traces advance only when frames are
 * run. The destructor takes everything down in a fixed order, since the game's objects, the
 * platform and the runtime depend on one another.
 */
#include "support/GameHarness.h"
#include "data/SceneNames.h"

#include <cmath>
#include <stdexcept>

#include "app/EmberkinAndroid.h"
#include "app/GameClass.h"
#include "app/SceneRegistry.h"
#include "assets/Assets.h"
#include "assets/MissingAsset.h"
#include "data/DataValue.h"
#include "framework/LevelScene.h"
#include "framework/TutorialClass.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/shell/FileStoreProvider.h"

namespace emberkin::test {

struct GameHarness::Impl {
    std::unique_ptr<platform::HeadlessPlatform> platform;
    std::shared_ptr<EmberkinAndroid> entry;
    std::shared_ptr<ek::Container> levelHolder;
};

// An empty store folder means progress is kept in memory.
GameHarness::GameHarness(std::uint64_t seed) : GameHarness(seed, std::filesystem::path()) {}

GameHarness::GameHarness(std::uint64_t seed, const std::filesystem::path& storeFolder)
    : GameHarness(seed, storeFolder, std::filesystem::path(EMBERKIN_TEST_MEDIA_DIR)) {}

GameHarness::GameHarness(std::uint64_t seed, const std::filesystem::path& storeFolder,
                         const std::filesystem::path& mediaFolder)
    : StageDriver(seed),
      impl_(std::make_unique<Impl>()),
      store_(std::make_unique<ek::MemoryStoreProvider>()) {
    // The game's shared state lives in the new runtime's context: a fresh start.
    if (!storeFolder.empty())
        fileStore_ = std::make_unique<platform::FileStoreProvider>(storeFolder);
    impl_->platform = std::make_unique<platform::HeadlessPlatform>(
        *runtime_, mediaFolder,
        fileStore_ ? fileStore_.get() : static_cast<ek::StoreProvider*>(store_.get()));
    // Checked before install(): a constructor that throws gets no destructor call, so nothing
    // would uninstall the platform again.
    if (!impl_->platform->ok())
        throw std::runtime_error("headless platform: " + impl_->platform->error());
    impl_->platform->install();
    // Each event is formatted as a trace line and parsed back, so tests see the same fields as a
    // written trace. Times are cut to whole milliseconds: 33.4 becomes 33.
    runtime_->trace().setSink([this](const std::string& ev, const std::vector<ek::TraceField>& f) {
        std::string line = ek::traceLine(std::int64_t(std::floor(runtime_->nowMs())),
                                         runtime_->frameCount(), ev, f);
        trace_.push_back(nlohmann::json::parse(line));
    });
    installMissingMediaHandler();
}

GameHarness::~GameHarness() {
    // The stage and the members here each hold shared references to the scene, so all of them must
    // let go before it can be destroyed.
    runtime_->stage().removeChildren();
    root_.reset();
    impl_->entry.reset();
    impl_->levelHolder.reset();
    // The game goes while the platform still serves it; the runtime follows.
    runtime_->context().clear();
    // The sink captures this harness, so it is removed while the runtime still exists.
    runtime_->trace().setSink(nullptr);
    ek::setMissingAssetHandler(nullptr);
    impl_->platform->uninstall();
    impl_->platform.reset();
    runtime_.reset();
}

void GameHarness::launchGame() {
    impl_->entry = std::make_shared<EmberkinAndroid>();
    root_ = impl_->entry;
    runtime_->stage().addChild(root_);
}

void GameHarness::startGame() {
    // Gives up after 600 frames without reporting it; a test that depends on the welcome screen
    // can check the director's scene.
    launchGame();
    // Until the welcome screen has drawn: library, sounds, welcome set, 100 ms.
    for (int i = 0; i < 600; ++i) {
        frames(1);
        auto* d = director();
        if (d && d->currentSceneName() == scenes::kWelcome && !d->loadingFlag()) break;
    }
}

ek::Container* GameHarness::currentScene() const {
    auto* d = director();
    return d ? d->currentScene() : nullptr;
}

GameClass* GameHarness::director() const {
    // The entry object exists only after launchGame(), so a level started on its own has no
    // director and currentScene() is null too.
    return impl_->entry ? impl_->entry->director() : nullptr;
}

void GameHarness::loadMedia(int stage) {
    Assets::loadAssetsLibrary("media/Library.xml", [] {});
    // The library's callback is empty, so nothing signals its end; these frames run before the
    // fonts and sounds that follow it.
    frames(2);
    Assets::loadBitmapFonts();
    Assets::prepareSounds();
    std::vector<std::string> all = Assets::welcomeSet();
    for (auto& n : Assets::stageSet(stage)) all.push_back(n);
    bool ready = false;
    Assets::prepareAssetsTextures(all, [&ready] { ready = true; });
    // The callback sets the flag during a frame, or at once if nothing needs waiting for; at most
    // 60 frames are run.
    for (int i = 0; i < 60 && !ready; ++i) frames(1);
}

std::shared_ptr<LevelScene> GameHarness::startLevel(int stage, int level, bool tutorial) {
    return startLevelWith(stage, level, nullptr, tutorial);
}

std::shared_ptr<LevelScene> GameHarness::startLevelWith(
    int stage, int level, const std::function<std::shared_ptr<LevelScene>()>& make, bool tutorial) {
    loadMedia(stage);
    // Set before the scene is made, so that its constructor already sees the right stage, level
    // and tutorial setting.
    DataValue::current()._myCurrentStage = stage;
    DataValue::current()._myCurrentLevel = level;
    DataValue::current()._tutorialActive = tutorial;
    std::shared_ptr<LevelScene> scene;
    if (make) {
        scene = make();
    } else {
        auto factory = SceneRegistry::instance().find(scenes::level(stage, level));
        if (!factory) return nullptr;
        // Null when the registered scene is not a LevelScene, which the check below turns into a
        // null result.
        scene = std::dynamic_pointer_cast<LevelScene>(factory());
    }
    if (!scene) return nullptr;
    root_ = scene;
    runtime_->stage().addChild(scene);
    if (tutorial) {
        // The first frame lets the overlay appear, so that its Close button can be found.
        frames(1);
        if (auto* close = find("Button_Close_0001")) tapObject(*close);
    } else {
        frames(21);  // the 20-frame fade from black
    }
    frames(1);
    return scene;
}

void GameHarness::stepFrame() {
    if (beforeFrame) beforeFrame();
    impl_->platform->step();
    if (afterFrame) afterFrame();
}

std::vector<nlohmann::json> GameHarness::events(const std::string& ev) const {
    std::vector<nlohmann::json> out;
    // Matches are copied, so the result stays valid after clearTrace().
    for (auto& e : trace_)
        if (e["ev"] == ev) out.push_back(e);
    return out;
}

void GameHarness::draw() {
    impl_->platform->draw();
}

bool GameHarness::shot(const std::string& pngPath) {
    std::string err;
    return impl_->platform->shot(pngPath, &err);
}

}  // namespace emberkin::test
