/*
 * Runs a level from tutorial to summary. Building shows the background and the tutorial overlay;
 * closing the overlay calls the level's startGame() and, unless the level opts out, starts
 * listening for the first touch on the stage. That touch starts the counter and is then passed to
 * the level. endLevel() picks the score and puts up the summary. The flags _removed, _playStarted
 * and _ended keep late or repeated events from running a step out of turn.
 */
#include "framework/LevelScene.h"
#include "data/SceneNames.h"

#include "assets/Assets.h"
#include "engine/Runtime.h"
#include "framework/ScoresClass.h"
#include "framework/SummaryClass.h"
#include "framework/TimerClass.h"
#include "framework/TutorialClass.h"

namespace emberkin {

// The level number is padded to two digits: stage 1 gives GamePlayS01L08 for level 8 and
// GamePlayS01L12 for level 12.
LevelScene::LevelScene(int stage, int level, LevelKind kind, PlayStart start)
    : _stage(stage),
      _level(level),
      _kind(kind),
      _start(start),
      _atlas("GamePlay0" + std::to_string(stage) + "Atlas"),
      _className("GamePlayS0" + std::to_string(stage) + (level < 10 ? "L0" : "L") +
                 std::to_string(level)) {
    setName(_className);
}

LevelScene::~LevelScene() = default;

int LevelScene::timerCount() const {
    return _timer ? _timer->countTimer() : 0;
}

void LevelScene::onBuild() {
    onLevelAdded();
    addChild(std::make_shared<ek::Image>(
        Assets::getAssetsTexture("BgGamePlay0" + std::to_string(_stage))));
    _tutorial = std::make_shared<TutorialClass>();
    // The listener is in place before the overlay is added, so even an event sent while it is
    // being added is heard.
    _tutorial->addEventListener(events::kCloseTutorial, [this](ek::Event&) { onCloseTutorial(); });
    addChild(_tutorial);
}

void LevelScene::onCloseTutorial() {
    if (_removed) return;
    startGame();
    // _removed is tested again because startGame() is the level's own code and may take the scene
    // off the stage; a listener must not be started after that.
    if (_start != PlayStart::NoFirstTouch && !_removed)
        _firstTouchId =
            listenStage(ek::events::kTouch, [this](ek::Event& e) { onStageTouchHandler(e); });
}

void LevelScene::onStageTouchHandler(ek::Event& e) {
    auto& te = static_cast<ek::TouchEvent&>(e);
    if (te.phase() != ek::TouchPhase::Began || _playStarted) return;
    _playStarted = true;
    // The listener goes before any level code runs, and the counter starts before onFirstTouch(),
    // so an override there finds it already started.
    unlistenStage(_firstTouchId);
    _firstTouchId = 0;
    if (_start == PlayStart::FirstTouchStartsCounter) startCounter();
    onFirstTouch(te);
}

void LevelScene::startCounter() {
    // A level that has not made its counter is passed over silently.
    if (_kind == LevelKind::Timed && _timer) _timer->startTimer();
    if (_kind == LevelKind::Scored && _scores) _scores->startPoint();
}

void LevelScene::onLeave() {
    if (_removed) return;
    // Set before the level's own hook, so an endLevel() called from onLevelRemoved() adds no
    // summary.
    _removed = true;
    _firstTouchId = 0;
    // The scope stops the level's own listeners, timers, tweens and
    // animations right after; the tweens of its children go too.
    ek::rt().tweens().killTweensOfTree(this);
    onLevelRemoved();
}

void LevelScene::endLevel(LevelEnd end) {
    bool timed = _kind == LevelKind::Timed;
    // A given score wins even when it is 0, since only its presence is tested. Without one, a
    // timed level uses its time count, and a scored level gets 0.
    int score = end.score ? *end.score : (timed && _timer ? _timer->countTimer() : 0);
    showSummary(score, timed, end.complete);
}

void LevelScene::showSummary(int score, bool useTime, bool complete) {
    if (_ended || _removed) return;
    // Set before the summary is made and added, so a nested call cannot add a second one.
    _ended = true;
    auto& rt = ek::rt();
    if (rt.trace().enabled())
        rt.trace().emit(
            "summary",
            {{"score", std::int64_t(score)}, {"useTime", useTime}, {"complete", complete}});
    _summary = std::make_shared<SummaryClass>(score, useTime, complete);
    addChild(_summary);
}

// The pointer kept here is what the first touch starts and what endLevel() reads. Call it once per
// level: a second call would redirect _timer while the earlier counter stays a child.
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
    return Assets::frame(_atlas, name);
}

std::vector<ek::TexturePtr> LevelScene::frames(const std::string& prefix) const {
    return Assets::frames(_atlas, prefix);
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

std::shared_ptr<ek::Image> LevelScene::makeImage(const std::string& frameName, float x, float y,
                                                 Pivot pivot) {
    auto img = pivoted(std::make_shared<ek::Image>(frame(frameName)), pivot);
    img->setPosition(x, y);
    return img;
}

std::shared_ptr<ek::Image> LevelScene::addDecoration(const std::string& frameName, float x, float y,
                                                     Pivot pivot) {
    auto img = decoration(makeImage(frameName, x, y, pivot));
    addChild(img);
    return img;
}

std::shared_ptr<ek::FrameAnimation> LevelScene::makeAnimation(const std::string& prefix, float fps,
                                                              bool loop, bool play) {
    auto anim = std::make_shared<ek::FrameAnimation>(frames(prefix), fps);
    anim->setLoop(loop);
    // Stopped before it joins the clock, so it does not advance until played. With play true, it
    // keeps the state it was constructed in, as play() is not called here.
    if (!play) anim->stop();
    addAnimation(anim);
    return anim;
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
