/*
 * Shows one of up to three branch pictures and sets it alight when the fireball touches it. From
 * onEnter on, test asks the callback for the ball each frame; the first overlap ends the testing
 * and hands over to catchFire, which reports to the level and adds the flame.
 */
#include "gameplay/stage2/GamePlayS02L03Trees.h"

#include "assets/Assets.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "framework/Pictures.h"

namespace emberkin {

namespace {
const char* const kAtlas = "GamePlay02Atlas";
constexpr float kTorchFps = 10;
}  // namespace

GamePlayS02L03Trees::GamePlayS02L03Trees(std::function<const ek::DisplayObject*()> fireBall,
                                         std::function<void()> onFire)
    : _fireBall(std::move(fireBall)), _onFire(std::move(onFire)) {}

GamePlayS02L03Trees::~GamePlayS02L03Trees() = default;

bool GamePlayS02L03Trees::simpleHitTestObject(const ek::DisplayObject* a,
                                              const ek::DisplayObject* b) {
    if (!a || !b) return false;
    return a->getBounds(nullptr).intersects(b->getBounds(nullptr));
}

void GamePlayS02L03Trees::onBuild() {
    auto frames = Assets::frames(kAtlas, "Tree_Branch_");
    if (frames.size() > 3) frames.resize(3);
    _treeBranch = std::make_shared<ek::FrameAnimation>(frames, 1);
    _treeBranch->stop();
    const int pick = ek::rt().random().uniform(3);
    // With fewer than three frames loaded, a pick beyond the last one is ignored and the branch
    // keeps its current frame.
    if (pick < _treeBranch->numFrames()) _treeBranch->setCurrentFrame(pick);
    pivoted(_treeBranch, kBottomCentre);
    addChild(_treeBranch);
}

void GamePlayS02L03Trees::onEnter() {
    onEnterFrame([this] { test(); });
}

void GamePlayS02L03Trees::test() {
    const ek::DisplayObject* ball = _fireBall ? _fireBall() : nullptr;
    // The test uses the branch picture and not the whole container, so the flame added later
    // doesn't count towards the bounds.
    if (!ball || !simpleHitTestObject(_treeBranch.get(), ball)) return;
    // A tree burns once.
    stopEnterFrame();
    catchFire();
}

void GamePlayS02L03Trees::catchFire() {
    Assets::getSound("fireWhoosh24Sound");
    // The level is told before the flame exists, so burning() is still false inside this callback.
    if (_onFire) _onFire();
    _fireTorch =
        std::make_shared<ek::FrameAnimation>(Assets::frames(kAtlas, "Fire_Torch_"), kTorchFps);
    // Playing once lets the complete event below mark the end of the flare-up.
    _fireTorch->setLoop(false);
    pivoted(_fireTorch, kBottomCentre);
    // The third branch picture has its flame 15 further right than the others.
    _fireTorch->setPosition(_treeBranch->currentFrame() == 2 ? 20 : 5, -40);
    untouchable(_fireTorch);
    listen(*_fireTorch, ek::events::kComplete, [this](ek::Event&) {
        // Holds its last frame and breathes from then on.
        _fireTorch->pause();
        tweenTo(_fireTorch, 30, {{ek::Prop::ScaleY, 0.9f}}, {.repeat = -1, .yoyo = true});
    });
    addChild(_fireTorch);
    playAnimation(_fireTorch);
}

}  // namespace emberkin
