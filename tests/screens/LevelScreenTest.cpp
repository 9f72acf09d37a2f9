/*
 * Drives the level list through a simulated game, frame by frame, and checks what it draws, when
 * its icons arrive and where each touch leads. Tests write the stage and flame codes into the
 * shared DataValue::current() after building a MenuWorld and before entering the scene, then read
 * the live LevelScreen back from that world. Those that need the list at rest go through
 * enterLevels(), while those about timing or sliding enter the scene themselves and count frames
 * from there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuWorld.h"
#include "app/GameClass.h"
#include "assets/Assets.h"
#include "data/DataValue.h"
#include "screens/LevelHolder.h"
#include "screens/LevelScreen.h"

namespace emberkin::test {
namespace {

// The level list of a stage, drawn, its flag landed and its icons at rest.
LevelScreen* enterLevels(MenuWorld& w, int stage) {
    DataValue::current()._myCurrentStage = stage;
    w.start();
    w.enter("screens.LevelScreen");
    // 60 frames are the 29 until the icons exist plus 31 for their slide, the same split
    // IconsComeAfterTheFlagAndRestInTheirGrid steps through.
    w.frames(60);
    // Returned unchecked, because ASSERT_ macros work only in functions returning void; each
    // caller tests for null first.
    return w.scene<LevelScreen>();
}

TEST(LevelScreen, FreshInstallationOpensOnlyLevelOneWithoutFlames) {
    MenuWorld w;
    LevelScreen* screen = enterLevels(w, 1);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->holderCount(), 10);
    for (int l = 1; l <= 10; ++l) {
        LevelHolder* h = screen->holder(l);
        EXPECT_EQ(h->locked(), l != 1) << "level " << l;
        EXPECT_EQ(h->flamesShown(), 0) << "level " << l;
        EXPECT_EQ(h->getChildAt(0)->textureName(), l == 1 ? "Icon_S01L01" : "LevelLocked");
    }
    // front() is evaluated only when the expectation fails, so it never runs on an empty list.
    EXPECT_TRUE(w.missing().empty()) << w.missing().front();
}

TEST(LevelScreen, FlamesShowFromTheLeft) {
    struct Case {
        int code;
        bool left, mid, right;
    };
    // Entry i becomes the code of level i + 1, and the code equals the number of flames lit from
    // the left: code 2 lights flames 0 and 1 but not 2.
    const Case cases[] = {{0, false, false, false},
                          {1, true, false, false},
                          {2, true, true, false},
                          {3, true, true, true}};
    MenuWorld w;
    // Rows and columns count from zero, so row 1 is stage 2, the stage entered below.
    for (int i = 0; i < 4; ++i)
        DataValue::current()._myFlameReward[1][std::size_t(i)] = cases[i].code;
    LevelScreen* screen = enterLevels(w, 2);
    ASSERT_NE(screen, nullptr);
    for (int i = 0; i < 4; ++i) {
        LevelHolder* h = screen->holder(i + 1);
        // Code 0 means no flames, not a locked level: level 1 holds it here and must still be
        // open.
        ASSERT_FALSE(h->locked());
        EXPECT_EQ(h->flame(0)->visible(), cases[i].left) << "code " << cases[i].code;
        EXPECT_EQ(h->flame(1)->visible(), cases[i].mid) << "code " << cases[i].code;
        EXPECT_EQ(h->flame(2)->visible(), cases[i].right) << "code " << cases[i].code;
    }
    EXPECT_EQ(screen->holder(1)->getChildAt(0)->textureName(), "Icon_S02L01");
    EXPECT_TRUE(w.missing().empty()) << w.missing().front();
}

TEST(LevelScreen, IconsComeAfterTheFlagAndRestInTheirGrid) {
    MenuWorld w;
    DataValue::current()._myCurrentStage = 1;
    w.start();
    w.enter("screens.LevelScreen");  // drawn in this frame
    auto* screen = w.scene<LevelScreen>();
    ASSERT_NE(screen, nullptr);
    // Pins the exact frame: after 28 frames there is no icon, and the 29th brings all ten at once.
    w.frames(28);
    EXPECT_EQ(screen->holderCount(), 0);
    w.frames(1);
    EXPECT_EQ(screen->holderCount(), 10);
    w.frames(31);
    for (int l = 1; l <= 10; ++l) {
        // Five columns 140 apart in two rows: level 7 gives 6 % 5 = 1, so x is 550, and y is 320.
        EXPECT_FLOAT_EQ(screen->holder(l)->x(), float((l - 1) % 5) * 140 + 410) << l;
        EXPECT_FLOAT_EQ(screen->holder(l)->y(), l <= 5 ? 80 : 320) << l;
    }
    // Earlier icons are drawn above later ones, all beneath the flag.
    EXPECT_GT(screen->getChildIndex(screen->holder(1)), screen->getChildIndex(screen->holder(2)));
    EXPECT_EQ(screen->getChildIndex(screen->holder(10)), 1);
}

TEST(LevelScreen, AnOpenIconStartsItsLevelEvenWhileSliding) {
    struct Case {
        int level;
        const char* scene;
    };
    // Levels 9 and 10 cover both sides of the zero padding in the scene name, L09 against L10.
    const Case cases[] = {{1, "gameplay.GamePlayS01L01"},
                          {9, "gameplay.GamePlayS01L09"},
                          {10, "gameplay.GamePlayS01L10"}};
    for (const Case& c : cases) {
        // Each case needs its own world, since the tap makes the game leave the list.
        MenuWorld w;
        // Levels 9 and 10 are locked on a fresh installation, so the whole first stage gets a code
        // to open them.
        for (auto& code : DataValue::current()._myFlameReward[0]) code = 1;
        DataValue::current()._myCurrentStage = 1;
        w.start();
        w.enter("screens.LevelScreen");
        auto* screen = w.scene<LevelScreen>();
        ASSERT_NE(screen, nullptr);
        w.frames(29 + 10);  // icons mid-slide
        LevelHolder* h = screen->holder(c.level);
        ASSERT_NE(h, nullptr);
        // Heard on the icon itself: the director's switch drops the scene's listeners.
        std::vector<std::string> asked;
        h->addEventListener("gotoScene", [&](ek::Event& e) { asked.push_back(e.text()); });
        // These two bounds prove the icon really is between its start and its resting place;
        // otherwise the tap would only test an icon standing still.
        ASSERT_GT(h->x(), LevelScreen::iconStartX());
        ASSERT_LT(h->x(), LevelScreen::iconX(c.level));
        // Earlier icons cover the left of later ones while they slide.
        ek::Rect b = h->getBounds(nullptr);
        w.tap(b.x + b.width - 5, b.y + b.height / 2);
        // Comparing the whole list also fails if one tap asks for the scene twice.
        EXPECT_EQ(asked, std::vector<std::string>{c.scene});
        EXPECT_EQ(DataValue::current()._myCurrentLevel, c.level);
    }
}

// Level 1's icon starts at (210, 80), under the flag (x 170, y 60): during its
// first slide frames a tap on the icon still starts level 1, while the flag
// stays drawn above it and keeps the touches that miss every icon.
TEST(LevelScreen, AnIconUnderTheFlagStillTakesItsTap) {
    for (int slid : {1, 4, 8, 12, 16}) {
        SCOPED_TRACE("slide frame " + std::to_string(slid));
        MenuWorld w;
        DataValue::current()._myCurrentStage = 1;
        w.start();
        w.enter("screens.LevelScreen");
        auto* screen = w.scene<LevelScreen>();
        ASSERT_NE(screen, nullptr);
        w.frames(29 + slid);
        LevelHolder* icon = screen->holder(1);
        ASSERT_NE(icon, nullptr);
        ek::DisplayObjectPtr flag = screen->getChildByName("LevelFlag_01");
        ASSERT_NE(flag, nullptr);
        ek::Rect ib = icon->getBounds(nullptr), fb = flag->getBounds(nullptr);
        const float x = ib.x + 20, y = ib.y + 40;
        // Without this overlap, and the flag being drawn on top, the tap would prove nothing about
        // which of the two wins.
        ASSERT_TRUE(fb.contains(x, y)) << "the flag covers this point of the icon";
        EXPECT_GT(screen->getChildIndex(flag.get()), screen->getChildIndex(icon)) << "drawn above";
        std::vector<std::string> asked;
        icon->addEventListener("gotoScene", [&](ek::Event& e) { asked.push_back(e.text()); });
        w.tap(x, y);
        EXPECT_EQ(asked, std::vector<std::string>{"gameplay.GamePlayS01L01"});
    }
}

TEST(LevelScreen, TheFlagAwayFromTheIconsStillOpensTheComic) {
    MenuWorld w;
    LevelScreen* screen = enterLevels(w, 1);
    ASSERT_NE(screen, nullptr);
    ek::DisplayObjectPtr flag = screen->getChildByName("LevelFlag_01");
    ASSERT_NE(flag, nullptr);
    ek::Rect fb = flag->getBounds(nullptr);
    // 30 in from the flag's left edge is about x 200, well left of the first icon column, which
    // rests at 410 by now.
    w.tap(fb.x + 30, fb.y + fb.height / 2);
    EXPECT_EQ(w.sceneName(), "screens.ComicScreen");
}

TEST(LevelScreen, ALockedIconIgnoresTouches) {
    MenuWorld w;
    LevelScreen* screen = enterLevels(w, 1);
    ASSERT_NE(screen, nullptr);
    int asked = 0;
    // Counted on the icon, so a request is noticed even if the scene were to stay the same.
    screen->holder(2)->addEventListener("gotoScene", [&](ek::Event&) { ++asked; });
    w.tapObject(screen->holder(2));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(w.sceneName(), "screens.LevelScreen");
}

TEST(LevelScreen, BackReleasesTheStageSetTheBackKeyDoesNot) {
    for (bool button : {true, false}) {
        MenuWorld w;
        LevelScreen* screen = enterLevels(w, 3);
        ASSERT_NE(screen, nullptr);
        // The set has to be loaded beforehand, or finding it gone after the button would mean
        // nothing.
        for (const auto& n : Assets::stageSet(3)) ASSERT_TRUE(w.loaded(n)) << n;
        if (button)
            w.tapObject(screen->getChildByName("Button_Back").get());
        else
            w.key();
        EXPECT_EQ(w.sceneName(), "screens.StageScreen");
        // Expected loaded state is the opposite of button: released after Button_Back, kept after
        // the key.
        for (const auto& n : Assets::stageSet(3)) EXPECT_EQ(w.loaded(n), !button) << n;
        EXPECT_TRUE(w.loaded("WelcomeAtlas"));
    }
}

TEST(LevelScreen, TheFlagReplaysTheComicAndTheListComesBackWithoutLoading) {
    MenuWorld w;
    LevelScreen* screen = enterLevels(w, 1);
    ASSERT_NE(screen, nullptr);
    w.tapObject(screen->getChildByName("LevelFlag_01").get());
    EXPECT_EQ(w.sceneName(), "screens.ComicScreen");
    w.frames(20);
    // Drops the events of the first entry, whose loads would otherwise fail the check below; only
    // those from the return remain.
    w.clearEvents();
    w.key();
    EXPECT_EQ(w.sceneName(), "screens.LevelScreen");
    EXPECT_NE(w.scene<LevelScreen>(), nullptr);
    // The stage set was still there: the list drew inside the switch.
    EXPECT_FALSE(w.director().loadingFlag());
    for (const auto& r : w.events("textures")) EXPECT_NE(r.text, "load");
    for (const auto& n : Assets::stageSet(1)) EXPECT_TRUE(w.loaded(n)) << n;
}

}  // namespace
}  // namespace emberkin::test
