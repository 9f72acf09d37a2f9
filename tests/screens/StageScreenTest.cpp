/*
 * Checks the stage selection screen: how saved progress sets the state of the five stages, where
 * icons and locks come to rest, and where a tap or the back key leads. Each test builds its own
 * MenuWorld, sets progress before the screen is entered, lets the icons land, and then taps and
 * counts frames until the scene changes. Progress, the chosen stage and the comic flags are read
 * through DataValue::current(), which the game code writes as well.
 */
#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "app/GameClass.h"
#include "data/DataValue.h"
#include "screens/StageHolder.h"
#include "screens/StageScreen.h"

namespace emberkin::test {
namespace {

using State = StageHolder::State;
constexpr int kAllLanded = 70;  // stage 5 drops after 40 frames, for 30

// Progress that opens stage `s` (level 10 of the stage before it completed).
void openStage(int s) {
    // Both indexes start at 0, so openStage(2) unlocks [1][0], level 1 of stage 2.
    DataValue::current()._myFlameReward[std::size_t(s - 1)][0] = DataValue::kUnlocked;
}

// Passes through the welcome screen first. The result is null if another scene is current, so
// callers assert on it before use.
StageScreen* enterStageScreen(MenuWorld& w) {
    w.start();
    w.enter("screens.StageScreen");
    w.frames(kAllLanded);
    return w.scene<StageScreen>();
}

TEST(StageScreen, StatesFollowTheProgressRecord) {
    struct Case {
        const char* what;
        std::vector<int> opened;  // stages whose level 1 is unlocked
        State expected[5];
    };
    // Stage 1 is open in each case without being listed. In the last case stage 4 is unlocked in
    // the record, yet its holder has to say ComingSoon, a state with no lock that still does not
    // react to taps.
    const Case cases[] = {
        {"fresh installation",
         {},
         {State::Open, State::Locked, State::Locked, State::Locked, State::Locked}},
        {"stage 1 finished",
         {2},
         {State::Open, State::Open, State::Locked, State::Locked, State::Locked}},
        {"stage 3 finished",
         {2, 3, 4},
         {State::Open, State::Open, State::Open, State::ComingSoon, State::Locked}},
    };
    for (const Case& c : cases) {
        MenuWorld w;
        for (int s : c.opened) openStage(s);
        StageScreen* screen = enterStageScreen(w);
        ASSERT_NE(screen, nullptr) << c.what;
        for (int s = 1; s <= 5; ++s) {
            StageHolder* h = screen->holder(s);
            ASSERT_NE(h, nullptr);
            EXPECT_EQ(h->state(), c.expected[s - 1]) << c.what << ", stage " << s;
            EXPECT_EQ(bool(h->lockImage()), c.expected[s - 1] == State::Locked)
                << c.what << ", stage " << s;
            EXPECT_TRUE(h->landed());
        }
        // Tapping a stage that does not react changes nothing.
        for (int s = 1; s <= 5; ++s) {
            if (c.expected[s - 1] == State::Open) continue;
            w.tapObject(screen->holder(s)->stageImage().get());
            // An open stage switches scenes 75 frames after the choice, so 80 would also catch a
            // late switch.
            w.frames(80);
            EXPECT_EQ(w.sceneName(), "screens.StageScreen") << c.what << ", stage " << s;
            EXPECT_TRUE(screen->clickAble());
        }
        // The message is built only when the check fails, and then the list has a first entry.
        EXPECT_TRUE(w.missing().empty()) << w.missing().front();
    }
}

TEST(StageScreen, IconsLandOnTheirSpotsWithTheLockAboveThem) {
    // Bottom centre of each icon on the stage. The loop therefore compares the middle of the
    // width, but the lower edge of the height.
    const ek::Point spots[5] = {{600, 330}, {320, 400}, {460, 530}, {740, 530}, {880, 400}};
    MenuWorld w;
    StageScreen* screen = enterStageScreen(w);
    ASSERT_NE(screen, nullptr);
    for (int s = 1; s <= 5; ++s) {
        ek::Rect b = screen->holder(s)->stageImage()->getBounds(nullptr);
        EXPECT_FLOAT_EQ(b.x + b.width / 2, spots[s - 1].x) << "stage " << s;
        EXPECT_FLOAT_EQ(b.y + b.height, spots[s - 1].y) << "stage " << s;
        if (auto lock = screen->holder(s)->lockImage()) {
            ek::Rect l = lock->getBounds(nullptr);
            // The lock is 70 wide in the made-up atlas, so 35 to the left centres it over the
            // spot. For stage 2 its corner belongs at 285, 200.
            EXPECT_FLOAT_EQ(l.x, spots[s - 1].x - 35) << "stage " << s;
            EXPECT_FLOAT_EQ(l.y, spots[s - 1].y - 200) << "stage " << s;
        }
    }
}

TEST(StageScreen, FirstChoiceShowsTheComicAndSavesItsFlagLaterChoicesGoToTheLevels) {
    MenuWorld w;
    StageScreen* screen = enterStageScreen(w);
    ASSERT_NE(screen, nullptr);
    w.clearEvents();
    w.tapObject(screen->holder(1)->stageImage().get());
    // The release frame of the tap already counts as the first of the 75. These 73 bring it to 74,
    // and the single frame below completes the count.
    w.frames(60 + 15 - 2);
    EXPECT_EQ(w.sceneName(), "screens.StageScreen");  // still bouncing and rising
    w.frames(1);
    EXPECT_EQ(w.sceneName(), "screens.ComicScreen");
    EXPECT_EQ(DataValue::current()._myCurrentStage, 1);
    EXPECT_EQ(DataValue::current()._myComicReaded[0], 1);
    ASSERT_EQ(w.events("save").size(), 1u);
    auto& rec = w.store().records[DataValue::kStoreName];
    ASSERT_TRUE(rec.count(DataValue::kComicReadedKey));
    EXPECT_EQ(rec[DataValue::kComicReadedKey].items.at(0).number, 1);

    w.enter("screens.StageScreen");
    w.frames(kAllLanded);
    // Entering again makes the earlier pointer stale, so the screen has to be fetched anew.
    screen = w.scene<StageScreen>();
    w.clearEvents();
    w.tapObject(screen->holder(1)->stageImage().get());
    // The comic flag is set by now, so the same tap has to lead to the levels and save nothing.
    w.frames(80);
    EXPECT_EQ(w.sceneName(), "screens.LevelScreen");
    EXPECT_TRUE(w.events("save").empty());
}

TEST(StageScreen, DuringTheBounceOtherIconsAndBackAreIgnoredButTheBackKeyLeaves) {
    for (bool backKey : {false, true}) {
        // A new world for each run: the first leaves the comic flag of stage 2 at 1, and the
        // second expects it to be 0.
        MenuWorld w;
        openStage(2);
        StageScreen* screen = enterStageScreen(w);
        ASSERT_NE(screen, nullptr);
        w.tapObject(screen->holder(2)->stageImage().get());
        w.frames(10);
        EXPECT_FALSE(screen->clickAble());
        // The two taps take four frames. With the release frame and the 10 above, that is 15 of
        // 75, so the bounce is still running.
        w.tapObject(screen->holder(1)->stageImage().get());
        w.tapObject(screen->getChildByName("Button_Back").get());
        EXPECT_EQ(w.sceneName(), "screens.StageScreen");
        // The choice is stored while the bounce runs, not at the scene change, and the ignored tap
        // on stage 1 must not replace it.
        EXPECT_EQ(DataValue::current()._myCurrentStage, 2);
        if (backKey) {
            w.key();
            EXPECT_EQ(w.sceneName(), "screens.WelcomeScreen");
            w.clearEvents();
            w.frames(120);  // the cut-short choice sends nothing afterwards
            EXPECT_TRUE(w.events("scene").empty());
            EXPECT_TRUE(w.events("save").empty());
            EXPECT_EQ(DataValue::current()._myCurrentStage, 2);
            EXPECT_EQ(DataValue::current()._myComicReaded[1], 0);
        } else {
            w.frames(80);
            EXPECT_EQ(w.sceneName(), "screens.ComicScreen");
            EXPECT_EQ(DataValue::current()._myComicReaded[1], 1);
            EXPECT_EQ(DataValue::current()._myComicReaded[0], 0);
        }
    }
}

TEST(StageScreen, BackLeadsToTheWelcomeScreen) {
    MenuWorld w;
    StageScreen* screen = enterStageScreen(w);
    ASSERT_NE(screen, nullptr);
    w.tapObject(screen->getChildByName("Button_Back").get());
    EXPECT_EQ(w.sceneName(), "screens.WelcomeScreen");
}

}  // namespace
}  // namespace emberkin::test
