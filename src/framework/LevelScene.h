#pragma once
// What every level scene shares: the stage background, the tutorial overlay,
// "closeTutorial", the field built by startGame(), the stage-wide first-touch
// listener that starts the counter, the summary at the end, and a removal
// that stops everything the level started.
//
// A level declares its kind and only adds its own rules:
//   GamePlayS01L08() : LevelScene(1, 8, LevelKind::Timed) {}
//   - startGame(): create the counter (addTimerCounter / addScoresCounter)
//     and the play field;
//   - the first touch starts the counter (startTimer or startPoint) by
//     itself; onFirstTouch() is for what else it starts (motion...);
//   - endLevel({.complete = true}) at the end: a timed level hands over the
//     time counter's count, a scored one its `.score`.
//
// Lifecycle: what the level and its children start through their scopes
// (listenStage, onEnterFrame, makeTimer, tweenTo, tweenFrom, physics,
// delayedCall, playAnimation: members of every display object, see
// engine/Scope.h) stops when the scene is removed, so no level can forget one.
// On removal the tweens driving any object inside the level are killed too.
//
// House rules for a level and its children:
//   - the game state is an enum class, not a string ("ready", "Blue");
//   - makeImage(name, x, y, kCentre) or pivoted() instead of hand-set pivots,
//     decoration() / addDecoration() / untouchable() for what takes no
//     touches (framework/Pictures.h);
//   - children (eggs, dragons, logs...) never include the level's header nor
//     keep a pointer to it: the level hands them callbacks or a small
//     interface at construction, or they send events that bubble up;
//   - no hand-wired "addedToStage" / "removedFromStage" listeners: build in
//     onEnter(), start through the scope, tidy up in onLeave().
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/LevelFacts.h"
#include "engine/Container.h"
#include "engine/FrameAnimation.h"
#include "engine/Image.h"
#include "engine/IntervalTimer.h"
#include "engine/TouchEvent.h"
#include "engine/Tween.h"
#include "framework/Pictures.h"

namespace emberkin {

class TutorialClass;
class SummaryClass;
class TimerClass;
class ScoresClass;

// How play starts.
enum class PlayStart {
    // The first touch anywhere in the level starts the counter (most levels).
    FirstTouchStartsCounter,
    // The first touch only marks play as started; the level starts its
    // counter itself, later (a hatching egg, a question, its own button).
    LevelStartsCounter,
    // No stage-wide first touch at all (a countdown, a push button).
    NoFirstTouch,
};

// The end of play.
struct LevelEnd {
    // The points of a scored level; a timed level hands over the time
    // counter's count unless a score is given.
    std::optional<int> score;
    bool complete = true;
};

class LevelScene : public ek::Container {
  public:
    // stage: 1 to 3, picks "BgGamePlay0N" and the stage's atlas "GamePlay0NAtlas".
    LevelScene(int stage, int level, LevelKind kind,
               PlayStart start = PlayStart::FirstTouchStartsCounter);
    ~LevelScene() override;
    // "GamePlaySNNLNN", made once from the stage and level: the scene's name
    // and the class name the display tree reports for every level.
    const char* className() const final { return _className.c_str(); }

    int stageNumber() const { return _stage; }
    int levelNumber() const { return _level; }
    bool playStarted() const { return _playStarted; }
    bool ended() const { return _ended; }
    LevelKind kind() const { return _kind; }
    // The time counter's count in milliseconds; 0 before the counter is made.
    int timerCount() const;
    const std::shared_ptr<SummaryClass>& summary() const { return _summary; }

  protected:
    // Builds the counter and the play field ("closeTutorial").
    virtual void startGame() = 0;
    // The first touch that begins anywhere in the level after the field is
    // built (the stage-wide listener has already removed itself).
    virtual void onFirstTouch(ek::TouchEvent&) {}
    // Extra work when the scene is added (before the overlay) or removed.
    virtual void onLevelAdded() {}
    virtual void onLevelRemoved() {}

    // Ends play: adds the summary on top of everything. Only the first call
    // counts; a removed level ends no more.
    void endLevel(LevelEnd end);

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
    // An image whose pivot is that fraction of its size, placed with the
    // pivot at (x, y).
    std::shared_ptr<ek::Image> makeImage(const std::string& frameName, float x, float y,
                                         Pivot pivot);
    // Decorations take no touches: touches go to what lies below them.
    template <class T>
    static std::shared_ptr<T> decoration(std::shared_ptr<T> obj) {
        return untouchable(std::move(obj));
    }
    // An image of the stage's atlas added as a decoration.
    std::shared_ptr<ek::Image> addDecoration(const std::string& frameName, float x = 0, float y = 0,
                                             Pivot pivot = {});
    // A frame animation of the frames with that prefix, registered with the
    // animation clock (stopped until played unless `play`).
    std::shared_ptr<ek::FrameAnimation> makeAnimation(const std::string& prefix, float fps,
                                                      bool loop, bool play);
    // The level's random source (the runtime's one seedable source).
    static int randomInt(int n);
    static double randomReal();
    static void playSound(const std::string& name);

    std::shared_ptr<TutorialClass> _tutorial;
    std::shared_ptr<SummaryClass> _summary;
    std::shared_ptr<TimerClass> _timer;
    std::shared_ptr<ScoresClass> _scores;

    void onBuild() final;
    void onLeave() final;

  private:
    void onCloseTutorial();
    void onStageTouchHandler(ek::Event& e);
    void startCounter();
    void showSummary(int score, bool useTime, bool complete);
    int _stage, _level;
    LevelKind _kind;
    PlayStart _start = PlayStart::FirstTouchStartsCounter;
    std::string _atlas;
    std::string _className;
    bool _removed = false, _playStarted = false, _ended = false;
    ek::ListenerId _firstTouchId = 0;
};

}  // namespace emberkin
