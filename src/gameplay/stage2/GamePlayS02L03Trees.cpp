#include "gameplay/stage2/GamePlayS02L03Trees.h"

#include "assets/Assets.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "gameplay/stage2/GamePlayS02L03.h"

namespace emberkin {

namespace {
const char* const kAtlas = "GamePlay02Atlas";
constexpr float kTorchFps = 10;
}  // namespace

GamePlayS02L03Trees::GamePlayS02L03Trees(GamePlayS02L03* parentClass) : _parentClass(parentClass) {
    addEventListener(ek::events::kAddedToStage, [this](ek::Event& e) {
        if (e.target() == this) onAdded();
    });
    addEventListener(ek::events::kRemovedFromStage, [this](ek::Event& e) {
        if (e.target() == this) onRemoved();
    });
}

GamePlayS02L03Trees::~GamePlayS02L03Trees() = default;

bool GamePlayS02L03Trees::simpleHitTestObject(const ek::DisplayObject* a,
                                              const ek::DisplayObject* b) {
    if (!a || !b) return false;
    return a->getBounds(nullptr).intersects(b->getBounds(nullptr));
}

void GamePlayS02L03Trees::onAdded() {
    if (_built) return;
    _built = true;
    auto frames = Assets::frames(kAtlas, "Tree_Branch_");
    if (frames.size() > 3) frames.resize(3);
    _treeBranch = std::make_shared<ek::FrameAnimation>(frames, 1);
    _treeBranch->stop();
    const int pick = ek::rt().random().uniform(3);
    if (pick < _treeBranch->numFrames()) _treeBranch->setCurrentFrame(pick);
    _treeBranch->setPivot(_treeBranch->width() / 2, _treeBranch->height());
    addChild(_treeBranch);
    _enterFrameId = addEventListener(ek::events::kEnterFrame, [this](ek::Event&) { test(); });
}

void GamePlayS02L03Trees::onRemoved() {
    if (_enterFrameId) removeEventListener(_enterFrameId);
    _enterFrameId = 0;
    ek::tweens().killTweensOfTree(this);
}

void GamePlayS02L03Trees::test() {
    if (!_parentClass || !_parentClass->_dragonFireBall) return;
    if (!simpleHitTestObject(_treeBranch.get(), _parentClass->_dragonFireBall.get())) return;
    // A tree burns once.
    removeEventListener(_enterFrameId);
    _enterFrameId = 0;
    catchFire();
}

void GamePlayS02L03Trees::catchFire() {
    Assets::getSound("fireWhoosh24Sound");
    _parentClass->getFire();
    _fireTorch =
        std::make_shared<ek::FrameAnimation>(Assets::frames(kAtlas, "Fire_Torch_"), kTorchFps);
    _fireTorch->setLoop(false);
    _fireTorch->setPivot(_fireTorch->width() / 2, _fireTorch->height());
    _fireTorch->setPosition(_treeBranch->currentFrame() == 2 ? 20 : 5, -40);
    _fireTorch->setTouchable(false);
    std::weak_ptr<ek::FrameAnimation> weakTorch = _fireTorch;
    auto owner = weakAs<ek::DisplayObject>();
    _fireTorch->addEventListener(ek::events::kComplete, [weakTorch, owner](ek::Event&) {
        auto torch = weakTorch.lock();
        if (!torch) return;
        // Holds its last frame and breathes from then on.
        torch->pause();
        ek::tweens().to(torch, 30, {{ek::Prop::ScaleY, 0.9f}},
                        {.repeat = -1, .yoyo = true, .owner = owner});
    });
    addChild(_fireTorch);
    ek::rt().animations().add(_fireTorch);
    _fireTorch->play();
}

}  // namespace emberkin
