// The level contract every level shares: its kind, the first touch that
// starts the counter, and one end.
#include "framework/LevelScene.h"

#include <gtest/gtest.h>

#include "framework/ScoresClass.h"
#include "framework/TimerClass.h"
#include "support/GameHarness.h"
#include "support/SummaryCheck.h"

namespace emberkin::test {
namespace {

// The smallest concrete level: its kind decides which counter startGame adds, so tests read
// timer() on a Timed level and scores() on a Scored one. The using declaration makes endLevel
// callable from outside the class.
class TestLevel : public LevelScene {
  public:
    TestLevel(LevelKind kind, PlayStart start) : LevelScene(1, 8, kind, start) {}
    using LevelScene::endLevel;
    TimerClass* timer() const { return _timer.get(); }
    ScoresClass* scores() const { return _scores.get(); }
    // Counts the calls of the hook rather than storing a flag, so that a second call would show.
    int firstTouches = 0;

  protected:
    void startGame() override {
        if (kind() == LevelKind::Timed)
            addTimerCounter();
        else
            addScoresCounter();
    }
    void onFirstTouch(ek::TouchEvent&) override { ++firstTouches; }
};

// The stage and level given here match the 1 and 8 in TestLevel's constructor. The cast relies on
// the factory returning a TestLevel.
std::shared_ptr<TestLevel> start(GameHarness& h, LevelKind kind,
                                 PlayStart how = PlayStart::FirstTouchStartsCounter) {
    return std::static_pointer_cast<TestLevel>(
        h.startLevelWith(1, 8, [&] { return std::make_shared<TestLevel>(kind, how); }));
}

// Empty ground of the level, away from the overlay's buttons.
constexpr float kFieldX = 640, kFieldY = 420;

TEST(LevelScene, TheFirstTouchStartsATimedLevelsClockAndTheEndHandsOverItsCount) {
    GameHarness h;
    auto level = start(h, LevelKind::Timed);
    // Half a second without a touch: time alone must not start the clock.
    h.frames(30);
    EXPECT_FALSE(level->timer()->running());
    h.tap(kFieldX, kFieldY);  // one frame
    EXPECT_TRUE(level->timer()->running());
    EXPECT_EQ(level->firstTouches, 1);
    h.frames(59);  // 60 frames after the touch: one second
    // Stopping first fixes the count. The end names no score, so the 1000 in the summary comes
    // from the clock: 1 frame of the tap and 59 more, at 60 frames a second.
    level->timer()->stopTimer();
    level->endLevel({.complete = true});
    EXPECT_SUMMARY(h, {.score = 1000, .useTime = true, .complete = true});
    // A second end adds no second summary.
    level->endLevel({.complete = false});
    EXPECT_SUMMARY(h, {.score = 1000, .useTime = true, .complete = true});
    // A touch after the end must not pass for a first touch again.
    h.tap(kFieldX, kFieldY);
    EXPECT_EQ(level->firstTouches, 1);
}

TEST(LevelScene, AScoredLevelStartsItsPointsAndHandsOverItsScore) {
    GameHarness h;
    auto level = start(h, LevelKind::Scored);
    h.tap(kFieldX, kFieldY);
    EXPECT_EQ(level->scores()->message(), "GO !!");
    // Here the score is handed in by the caller, and useTime turns false because of the kind.
    level->endLevel({.score = 42, .complete = false});
    EXPECT_SUMMARY(h, {.score = 42, .useTime = false, .complete = false});
}

// In both modes the clock stays still after a touch. They differ in whether that touch reaches
// onFirstTouch and marks the play as started.
TEST(LevelScene, LevelsThatStartTheirCounterThemselves) {
    struct Case {
        const char* what;
        PlayStart how;
        int firstTouches;
    };
    const Case cases[] = {
        {"the first touch only marks the start", PlayStart::LevelStartsCounter, 1},
        {"no first touch at all", PlayStart::NoFirstTouch, 0},
    };
    for (const auto& c : cases) {
        GameHarness h;
        auto level = start(h, LevelKind::Timed, c.how);
        h.tap(kFieldX, kFieldY);
        // A running clock would have counted over 160 ms by now, so the zero below proves it was
        // never started.
        h.frames(10);
        EXPECT_FALSE(level->timer()->running()) << c.what;
        EXPECT_EQ(level->timer()->countTimer(), 0) << c.what;
        EXPECT_EQ(level->firstTouches, c.firstTouches) << c.what;
        EXPECT_EQ(level->playStarted(), c.firstTouches == 1) << c.what;
    }
}

TEST(LevelScene, ARemovedLevelEndsNoMore) {
    GameHarness h;
    auto level = start(h, LevelKind::Scored);
    level->removeFromParent();
    level->endLevel({.score = 7});
    EXPECT_TRUE(h.events("summary").empty());
}

TEST(LevelScene, PivotAsAFractionOfTheImagesOwnSize) {
    GameHarness h;
    // The using declarations open the image helpers to the test.
    class Probe : public TestLevel {
      public:
        Probe() : TestLevel(LevelKind::Timed, PlayStart::FirstTouchStartsCounter) {}
        using LevelScene::addDecoration;
        using LevelScene::makeImage;
    };
    auto level = std::static_pointer_cast<Probe>(
        h.startLevelWith(1, 8, [] { return std::make_shared<Probe>(); }));
    // "Egg_Red" of the stage 1 atlas is 70 x 88 points.
    auto egg = level->makeImage("Egg_Red", 350, 420, kCentre);
    egg->setScale(1.5f);  // the pivot stays in the image's own coordinates
    EXPECT_FLOAT_EQ(egg->pivotX(), 35);
    EXPECT_FLOAT_EQ(egg->pivotY(), 44);
    // The scaled width is 70 * 1.5 = 105, so the left edge lies half of that, 52.5, left of the
    // position.
    EXPECT_FLOAT_EQ(egg->getBounds(nullptr).x, 350 - 52.5f);
    // The fractions apply per axis: 0.25 * 70 = 17.5 across and 1.0 * 88 = 88 down.
    auto low = level->makeImage("Egg_Red", 0, 0, {0.25f, 1.0f});
    EXPECT_FLOAT_EQ(low->pivotX(), 17.5f);
    EXPECT_FLOAT_EQ(low->pivotY(), 88);
    auto deco = level->addDecoration("Egg_Blue", 640, 420, kCentre);
    // A decoration takes no touches and hangs directly on the level.
    EXPECT_FALSE(deco->touchable());
    EXPECT_EQ(deco->parent(), level.get());
}

}  // namespace
}  // namespace emberkin::test
