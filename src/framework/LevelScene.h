#pragma once
// What every level scene shares: the stage background, the tutorial overlay,
// "closeTutorial", the field built by startGame(), the stage-wide first-touch
// listener, the summary at the end, and a removal that stops everything the
// level started.
//
// A level only adds its own rules:
//   - startGame(): create the counter (addCounter...) and the play field;
//   - onFirstTouch(): what the first touch starts (startTimer, motion...);
//   - usesFirstTouch(): false for the levels that start play another way.
//
// Lifecycle rules. Whatever a level starts through these helpers is stopped
// when the scene is removed, so no level can forget one:
//   - listenStage(): listeners on the stage (removed);
//   - onEnterFrame(): the per-frame handler (removed);
//   - makeTimer(): interval timers (stopped and dropped);
//   - tweenTo() / tweenFrom() / physics() / delayedCall(): tweens and delayed
//     calls owned by the level (killed; tweens of any object inside the level
//     are killed too);
//   - playAnimation(): frame animations (registered with the animation clock,
//     which is cleared).
// Callbacks given to these helpers never run after the removal.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Container.h"
#include "engine/FrameAnimation.h"
#include "engine/Image.h"
#include "engine/IntervalTimer.h"
#include "engine/TouchEvent.h"
#include "engine/Tween.h"

namespace emberkin {

class TutorialClass;
class SummaryClass;
class TimerClass;
class ScoresClass;

class LevelScene : public ek::Container {
  public:
    // stage: 1 to 3, picks "BgGamePlay0N" and the stage's atlas "GamePlay0NAtlas".
    LevelScene(int stage, int level);
    ~LevelScene() override;

    int stageNumber() const { return stage_; }
    int levelNumber() const { return level_; }
    bool playStarted() const { return playStarted_; }
    bool ended() const { return ended_; }
    const std::shared_ptr<SummaryClass>& summary() const { return _summary; }

  protected:
    // Builds the counter and the play field ("closeTutorial").
    virtual void startGame() = 0;
    // The first touch that begins anywhere in the level after the field is
    // built (the stage-wide listener has already removed itself).
    virtual void onFirstTouch(ek::TouchEvent&) {}
    // 26 levels start play on the first touch; the others return false.
    virtual bool usesFirstTouch() const { return true; }
    // Extra work when the scene is added (before the overlay) or removed.
    virtual void onLevelAdded() {}
    virtual void onLevelRemoved() {}

    // Ends play: adds the summary on top of everything (once).
    void endLevel(int score, bool useTime, bool complete);

    // Counters: created, added (their text fields are built) and remembered.
    std::shared_ptr<TimerClass> addTimerCounter();
    std::shared_ptr<ScoresClass> addScoresCounter();

    // Frames of the stage's own atlas ("GamePlay0NAtlas") and of others.
    ek::TexturePtr frame(const std::string& name) const;
    std::vector<ek::TexturePtr> frames(const std::string& prefix) const;
    static ek::TexturePtr frameOf(const std::string& atlas, const std::string& name);
    static std::vector<ek::TexturePtr> framesOf(const std::string& atlas,
                                                const std::string& prefix);
    std::shared_ptr<ek::Image> makeImage(const std::string& frameName, float x = 0, float y = 0);
    // A frame animation of the frames with that prefix, registered with the
    // animation clock (stopped until played unless `play`).
    std::shared_ptr<ek::FrameAnimation> makeAnimation(const std::string& prefix, float fps,
                                                      bool loop, bool play);
    void playAnimation(const std::shared_ptr<ek::FrameAnimation>& anim);

    // Lifecycle helpers (see the header comment).
    ek::ListenerId listenStage(const std::string& type, ek::Listener fn);
    void unlistenStage(ek::ListenerId id);
    void onEnterFrame(std::function<void()> fn);
    void stopEnterFrame();
    std::shared_ptr<ek::IntervalTimer> makeTimer(double delayMs, int repeatCount = 0);
    ek::TweenPtr tweenTo(const ek::DisplayObjectPtr& target, float duration,
                         ek::TweenManager::Props props, ek::TweenOptions opts = {});
    ek::TweenPtr tweenFrom(const ek::DisplayObjectPtr& target, float duration,
                           ek::TweenManager::Props props, ek::TweenOptions opts = {});
    ek::TweenPtr physics(const ek::DisplayObjectPtr& target, float duration,
                         std::vector<std::pair<ek::Prop, ek::PhysicsAxis>> axes,
                         ek::TweenOptions opts = {});
    ek::TweenPtr delayedCall(float frames, std::function<void()> fn, bool useSeconds = false);
    // The level's random source (the runtime's one seedable source).
    static int randomInt(int n);
    static double randomReal();
    static void playSound(const std::string& name);

    std::shared_ptr<TutorialClass> _tutorial;
    std::shared_ptr<SummaryClass> _summary;
    std::shared_ptr<TimerClass> _timer;
    std::shared_ptr<ScoresClass> _scores;

  private:
    void onAddedToStage();
    void onRemoveFromStage();
    void onCloseTutorial();
    void onStageTouchHandler(ek::Event& e);
    int stage_, level_;
    std::string atlas_;
    bool added_ = false, removed_ = false, playStarted_ = false, ended_ = false;
    ek::Stage* stagePtr_ = nullptr;
    ek::ListenerId firstTouchId_ = 0;
    ek::ListenerId enterFrameId_ = 0;
    std::vector<ek::ListenerId> stageListeners_;
    std::vector<std::shared_ptr<ek::IntervalTimer>> timers_;
};

}  // namespace emberkin
