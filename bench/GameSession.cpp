/*
 * Boots the game on a headless platform and drives it frame by frame for the benchmarks.
 * Construction ends with the welcome screen loaded; scene changes then go through the director,
 * with frames run until its loading flag clears. A start or load that takes more than 600 frames
 * throws std::runtime_error.
 */
#include "GameSession.h"

#include <stdexcept>

#include "app/EmberkinAndroid.h"
#include "app/GameClass.h"
#include "assets/AssetsLoader.h"
#include "data/DataValue.h"
#include "data/SceneNames.h"
#include "framework/LevelScene.h"
#include "platform/headless/HeadlessPlatform.h"

#ifndef EMBERKIN_BENCH_MEDIA_DIR
// Relative, so this fallback depends on the working directory.
#define EMBERKIN_BENCH_MEDIA_DIR "media"
#endif

namespace emberkin::bench {

// Every session is a fresh start of the game: its shared state lives in the
// new runtime's context.
GameSession::GameSession() : StageDriver(1) {
    platform_ = std::make_unique<platform::HeadlessPlatform>(
        *runtime_, std::filesystem::path(EMBERKIN_BENCH_MEDIA_DIR), &stores_);
    if (!platform_->ok()) throw std::runtime_error("headless platform: " + platform_->error());
    platform_->install();
    entry_ = std::make_shared<EmberkinAndroid>();
    runtime_->stage().addChild(entry_);
    for (int i = 0; i < 600; ++i) {
        frames(1);
        if (director().currentSceneName() == scenes::kWelcome && !director().loadingFlag()) return;
    }
    throw std::runtime_error("the welcome screen did not come up");
}

GameSession::~GameSession() {
    runtime_->stage().removeChildren();
    entry_.reset();
    // The game goes while the platform still serves it; the runtime follows.
    runtime_->context().clear();
    platform_->uninstall();
    platform_.reset();
    runtime_.reset();
}

GameClass& GameSession::director() const {
    GameClass* d = entry_->director();
    if (!d) throw std::runtime_error("no director");
    return *d;
}

void GameSession::show(const std::string& scene) {
    director().onToScene(scene);
    // The flag is tested before each frame, so a scene that is already loaded costs none.
    for (int i = 0; i < 600 && director().loadingFlag(); ++i) frames(1);
    if (director().loadingFlag()) throw std::runtime_error(scene + " did not finish loading");
}

void GameSession::startLevel(int stage, int level, int framesIn, float startX, float startY) {
    // Set before the level list is shown, because showing it loads the set of the current stage.
    DataValue::current()._myCurrentStage = stage;
    DataValue::current()._myCurrentLevel = level;
    DataValue::current()._tutorialActive = false;
    show(scenes::kLevel);
    frames(60);
    show(scenes::level(stage, level));
    frames(30);  // the fade from black
    tap(startX, startY);
    // With framesIn at 60, at least 60 + 30 + 60 = 150 frames run, loading not counted.
    frames(framesIn);
}

// Null while a menu or no scene is shown, so callers must check.
LevelScene* GameSession::level() const {
    return dynamic_cast<LevelScene*>(director().currentScene());
}

void GameSession::stepFrame() {
    platform_->step();
}

void GameSession::frame() {
    platform_->step();
    platform_->draw();
}

void GameSession::draw() {
    platform_->draw();
}

SDL_Renderer* GameSession::renderer() const {
    return platform_->graphics() ? platform_->graphics()->renderer() : nullptr;
}

std::size_t GameSession::textureBytes() const {
    // A total over all loaded sets; one stage's share is the difference of two readings.
    return AssetsLoader::getIntance()->textureBytes();
}

}  // namespace emberkin::bench
