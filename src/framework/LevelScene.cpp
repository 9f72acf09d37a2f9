#include "framework/LevelScene.h"

#include "assets/Assets.h"
#include "engine/Runtime.h"
#include "framework/ScoresClass.h"
#include "framework/SummaryClass.h"
#include "framework/TimerClass.h"
#include "framework/TutorialClass.h"

namespace emberkin {

LevelScene::LevelScene(int stage, int level)
    : stage_(stage), level_(level), atlas_("GamePlay0" + std::to_string(stage) + "Atlas") {
    setName("GamePlayS0" + std::to_string(stage) + (level < 10 ? "L0" : "L") +
            std::to_string(level));
    addEventListener(ek::events::kAddedToStage, [this](ek::Event& e) {
        if (e.target() == this) onAddedToStage();
    });
    addEventListener(ek::events::kRemovedFromStage, [this](ek::Event& e) {
        if (e.target() == this) onRemoveFromStage();
    });
}

LevelScene::~LevelScene() = default;

void LevelScene::onAddedToStage() {
    if (added_) return;
    added_ = true;
    stagePtr_ = stage();
    onLevelAdded();
    addChild(std::make_shared<ek::Image>(
        Assets::getAssetsTexture("BgGamePlay0" + std::to_string(stage_))));
    _tutorial = std::make_shared<TutorialClass>();
    _tutorial->addEventListener("closeTutorial", [this](ek::Event&) { onCloseTutorial(); });
    addChild(_tutorial);
}

void LevelScene::onCloseTutorial() {
    if (removed_) return;
    startGame();
    if (usesFirstTouch() && stagePtr_ && !removed_)
        firstTouchId_ = stagePtr_->addEventListener(
            ek::events::kTouch, [this](ek::Event& e) { onStageTouchHandler(e); });
}

void LevelScene::onStageTouchHandler(ek::Event& e) {
    auto& te = static_cast<ek::TouchEvent&>(e);
    if (te.phase() != ek::TouchPhase::Began || playStarted_) return;
    playStarted_ = true;
    if (stagePtr_) stagePtr_->removeEventListener(firstTouchId_);
    firstTouchId_ = 0;
    onFirstTouch(te);
}

void LevelScene::onRemoveFromStage() {
    if (removed_) return;
    removed_ = true;
    if (stagePtr_) {
        if (firstTouchId_) stagePtr_->removeEventListener(firstTouchId_);
        for (auto id : stageListeners_) stagePtr_->removeEventListener(id);
    }
    firstTouchId_ = 0;
    stageListeners_.clear();
    stopEnterFrame();
    for (auto& t : timers_) t->stop();
    timers_.clear();
    auto& rt = ek::rt();
    rt.animations().clear();
    rt.tweens().killTweensOfTree(this);
    onLevelRemoved();
    stagePtr_ = nullptr;
}

void LevelScene::endLevel(int score, bool useTime, bool complete) {
    if (ended_ || removed_) return;
    ended_ = true;
    auto& rt = ek::rt();
    if (rt.trace().enabled())
        rt.trace().emit(
            "summary",
            {{"score", std::int64_t(score)}, {"useTime", useTime}, {"complete", complete}});
    _summary = std::make_shared<SummaryClass>(score, useTime, complete);
    addChild(_summary);
}

std::shared_ptr<TimerClass> LevelScene::addTimerCounter() {
    _timer = std::make_shared<TimerClass>();
    addChild(_timer);
    return _timer;
}

std::shared_ptr<ScoresClass> LevelScene::addScoresCounter() {
    _scores = std::make_shared<ScoresClass>();
    addChild(_scores);
    return _scores;
}

ek::TexturePtr LevelScene::frame(const std::string& name) const {
    return Assets::frame(atlas_, name);
}

std::vector<ek::TexturePtr> LevelScene::frames(const std::string& prefix) const {
    return Assets::frames(atlas_, prefix);
}

ek::TexturePtr LevelScene::frameOf(const std::string& atlas, const std::string& name) {
    return Assets::frame(atlas, name);
}

std::vector<ek::TexturePtr> LevelScene::framesOf(const std::string& atlas,
                                                 const std::string& prefix) {
    return Assets::frames(atlas, prefix);
}

std::shared_ptr<ek::Image> LevelScene::makeImage(const std::string& frameName, float x, float y) {
    auto img = std::make_shared<ek::Image>(frame(frameName));
    img->setPosition(x, y);
    return img;
}

std::shared_ptr<ek::FrameAnimation> LevelScene::makeAnimation(const std::string& prefix, float fps,
                                                              bool loop, bool play) {
    auto anim = std::make_shared<ek::FrameAnimation>(frames(prefix), fps);
    anim->setLoop(loop);
    if (!play) anim->stop();
    ek::rt().animations().add(anim);
    return anim;
}

void LevelScene::playAnimation(const std::shared_ptr<ek::FrameAnimation>& anim) {
    if (!anim || removed_) return;
    ek::rt().animations().add(anim);
    anim->play();
}

ek::ListenerId LevelScene::listenStage(const std::string& type, ek::Listener fn) {
    if (!stagePtr_ || removed_) return 0;
    auto id = stagePtr_->addEventListener(type, std::move(fn));
    stageListeners_.push_back(id);
    return id;
}

void LevelScene::unlistenStage(ek::ListenerId id) {
    if (stagePtr_) stagePtr_->removeEventListener(id);
    std::erase(stageListeners_, id);
}

void LevelScene::onEnterFrame(std::function<void()> fn) {
    stopEnterFrame();
    if (removed_) return;
    enterFrameId_ =
        addEventListener(ek::events::kEnterFrame, [fn = std::move(fn)](ek::Event&) { fn(); });
}

void LevelScene::stopEnterFrame() {
    if (enterFrameId_) removeEventListener(enterFrameId_);
    enterFrameId_ = 0;
}

std::shared_ptr<ek::IntervalTimer> LevelScene::makeTimer(double delayMs, int repeatCount) {
    auto t = std::make_shared<ek::IntervalTimer>(delayMs, repeatCount);
    if (!removed_) timers_.push_back(t);
    return t;
}

ek::TweenPtr LevelScene::tweenTo(const ek::DisplayObjectPtr& target, float duration,
                                 ek::TweenManager::Props props, ek::TweenOptions opts) {
    opts.owner = weakAs<ek::DisplayObject>();
    return ek::tweens().to(target, duration, std::move(props), std::move(opts));
}

ek::TweenPtr LevelScene::tweenFrom(const ek::DisplayObjectPtr& target, float duration,
                                   ek::TweenManager::Props props, ek::TweenOptions opts) {
    opts.owner = weakAs<ek::DisplayObject>();
    return ek::tweens().from(target, duration, std::move(props), std::move(opts));
}

ek::TweenPtr LevelScene::physics(const ek::DisplayObjectPtr& target, float duration,
                                 std::vector<std::pair<ek::Prop, ek::PhysicsAxis>> axes,
                                 ek::TweenOptions opts) {
    opts.owner = weakAs<ek::DisplayObject>();
    return ek::tweens().physics(target, duration, std::move(axes), std::move(opts));
}

ek::TweenPtr LevelScene::delayedCall(float frames, std::function<void()> fn, bool useSeconds) {
    return ek::tweens().delayedCall(frames, std::move(fn), useSeconds, weakAs<ek::DisplayObject>());
}

int LevelScene::randomInt(int n) {
    return ek::rt().random().uniform(n);
}
double LevelScene::randomReal() {
    return ek::rt().random().real();
}
void LevelScene::playSound(const std::string& name) {
    Assets::getSound(name);
}

}  // namespace emberkin
