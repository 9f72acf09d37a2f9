/*
 * Plays the comic pages of stages 1 to 3 in a MenuWorld and checks when panels appear, when the
 * Next button comes and what is left once the screen is gone. Each test starts with enterComic,
 * which sets the stage before the world starts and returns with the page already drawn, so later
 * frame counts begin one frame in. A tap spends two frames of its own, and tests that mix taps
 * with waiting must count them.
 */
#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "app/GameClass.h"
#include "data/DataValue.h"
#include "screens/ComicScreen.h"

namespace emberkin::test {
namespace {

ComicScreen* enterComic(MenuWorld& w, int stage) {
    DataValue::current()._myCurrentStage = stage;
    w.start();
    w.enter("screens.ComicScreen");  // drawn in this frame
    return w.scene<ComicScreen>();
}

int nextButtons(ComicScreen* c) {
    int n = 0;
    for (auto& ch : c->children()) n += ch->name() == "Button_Next";
    return n;
}

TEST(ComicScreen, WithoutTapsNextComesAfterEveryPanelHasHadItsTime) {
    struct Case {
        int stage;
        int nextAfter;  // frames after the page is drawn
    };
    for (const Case& c : {Case{1, 390}, Case{2, 480}, Case{3, 570}}) {
        MenuWorld w;
        ComicScreen* comic = enterComic(w, c.stage);
        ASSERT_NE(comic, nullptr);
        // The frame that drew the page counts as the first, so Next is due after nextAfter - 1
        // more. For stage 1, 388 frames leave endPage() false and the 389th sets it.
        w.frames(c.nextAfter - 2);
        EXPECT_FALSE(comic->endPage()) << "stage " << c.stage;
        EXPECT_EQ(comic->currentPage(), ComicScreen::panelCount(c.stage));
        w.frames(1);
        EXPECT_TRUE(comic->endPage()) << "stage " << c.stage;
        EXPECT_EQ(nextButtons(comic), 1);
        // Every panel sits at its place, fully shown.
        for (int p = 1; p <= ComicScreen::panelCount(c.stage); ++p) {
            auto panel = comic->getChildByName(ComicScreen::panelName(c.stage, p));
            ASSERT_NE(panel, nullptr) << p;
            ek::Point at = ComicScreen::panelPosition(c.stage, p);
            EXPECT_EQ(panel->x(), at.x);
            EXPECT_EQ(panel->y(), at.y);
            EXPECT_EQ(panel->alpha(), 1.0f);
        }
        w.tapObject(comic->getChildByName("Button_Next").get());
        EXPECT_EQ(w.sceneName(), "screens.LevelScreen");
        EXPECT_TRUE(w.missing().empty()) << w.missing().front();
    }
}

TEST(ComicScreen, ATapBeforeTheFirstFadeShowsItAndAddsTheSecondPanel) {
    MenuWorld w;
    ComicScreen* comic = enterComic(w, 1);
    ASSERT_NE(comic, nullptr);
    auto first = comic->getChildByName("BgScreenComic0101");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->alpha(), 0.0f);
    w.tap(640, 360);
    EXPECT_EQ(comic->currentPage(), 2);
    EXPECT_EQ(first->alpha(), 1.0f);
    EXPECT_NE(comic->getChildByName("BgScreenComic0102"), nullptr);
}

TEST(ComicScreen, TapsBringNextOnTheLastPageExceptTheSixthWhichWaits) {
    struct Case {
        int stage;
        bool tapBringsNext;
    };
    for (const Case& c : {Case{1, true}, Case{2, true}, Case{3, false}}) {
        MenuWorld w;
        ComicScreen* comic = enterComic(w, c.stage);
        ASSERT_NE(comic, nullptr);
        // Five taps reach the last page; panel 6 is added in the frame of the fifth.
        for (int i = 0; i < 5; ++i) w.tap(640, 360);
        if (c.tapBringsNext) {
            for (int i = 0; i < 2; ++i) w.tap(640, 360);
            EXPECT_TRUE(comic->endPage()) << "stage " << c.stage;
            EXPECT_EQ(nextButtons(comic), 1);
            continue;
        }
        ASSERT_EQ(comic->currentPage(), 6);
        for (int i = 0; i < 7; ++i) w.tap(640, 360);  // 14 frames of taps that do nothing
        EXPECT_EQ(comic->currentPage(), 6);
        EXPECT_FALSE(comic->endPage());
        // Panel 6 holds the page for 90 frames: 1 left over from the fifth tap, 14 from the seven
        // taps above, 74 here and the last one below. Stopping at 89 shows that Next does not come
        // early.
        w.frames(90 - 1 - 14 - 1);
        EXPECT_FALSE(comic->endPage());
        w.frames(1);
        EXPECT_TRUE(comic->endPage());
        for (int i = 0; i < 3; ++i) w.tap(640, 360);
        w.frames(200);
        EXPECT_EQ(nextButtons(comic), 1);
        // The page number ends one past the six panels, and neither the extra taps nor the wait
        // moves it on or adds a second button.
        EXPECT_EQ(comic->currentPage(), 7);
    }
}

TEST(ComicScreen, LeavingWithAStepPendingLeavesNothingToRunAndReleasesThePictures) {
    MenuWorld w;
    ComicScreen* comic = enterComic(w, 2);
    ASSERT_NE(comic, nullptr);
    // A share in the screen keeps it alive after the scene switch, so its state can still be read
    // below.
    auto keep = comic->sharedAs<ComicScreen>();
    w.frames(50);
    ASSERT_TRUE(keep->stepPending());
    for (const auto& n : ComicScreen::comicTextures(2)) ASSERT_TRUE(w.loaded(n)) << n;
    w.key();
    EXPECT_EQ(w.sceneName(), "screens.LevelScreen");
    EXPECT_FALSE(keep->stepPending());
    int page = keep->currentPage();
    // 600 frames outlast the 480 that stage 2 needs to reach Next, so a step that survived the
    // switch would show as a new page or a set endPage().
    w.frames(600);
    EXPECT_EQ(keep->currentPage(), page);
    EXPECT_FALSE(keep->endPage());
    for (const auto& n : ComicScreen::comicTextures(2)) EXPECT_FALSE(w.loaded(n)) << n;
}

}  // namespace
}  // namespace emberkin::test
