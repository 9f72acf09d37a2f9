/*
 * Checks the welcome screen in a MenuWorld: its first sounds and texture loads, the timing of the
 * dragons, the settings panel with its toggles, and the two link buttons. The tests advance
 * virtual time by exact frame counts and then read positions, the current record and the recorded
 * events. Frame counts and coordinates are therefore part of what is checked, and a change to the
 * screen's animations has to be carried over here.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "MenuWorld.h"
#include "app/GameClass.h"
#include "assets/Assets.h"
#include "data/DataValue.h"
#include "engine/Button.h"
#include "framework/StoreLinks.h"
#include "screens/WelcomeScreen.h"
#include "screens/WelcomeScreenDragons.h"

namespace emberkin::test {
namespace {

// Null when another scene is on show or no child has the name. The pointer does not own the child,
// so it is good only as long as something else keeps it.
ek::DisplayObject* child(MenuWorld& w, const std::string& name) {
    auto* scene = w.scene<WelcomeScreen>();
    if (!scene) return nullptr;
    return scene->getChildByName(name).get();
}

TEST(WelcomeScreen, FirstSceneClicksThenPlaysLogoAndLoadsTheWelcomeSetOnce) {
    MenuWorld w;
    w.start();
    ASSERT_NE(w.scene<WelcomeScreen>(), nullptr);
    auto sounds = w.sounds();
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds[0], "clickSound");
    EXPECT_EQ(sounds[1], "logoSound");
    for (const auto& n : Assets::welcomeSet()) EXPECT_TRUE(w.loaded(n)) << n;

    // Leave and come back: the set stays loaded and is not loaded again.
    w.tapObject(child(w, "Button_Play"));
    EXPECT_EQ(w.sceneName(), "screens.StageScreen");
    w.key();
    EXPECT_EQ(w.sceneName(), "screens.WelcomeScreen");
    int loads = 0;
    // The records were not cleared since start(), so a single load here covers both the first
    // visit and the return.
    for (const auto& r : w.events("textures"))
        if (r.text == "load" && std::count(r.names.begin(), r.names.end(), "WelcomeAtlas")) ++loads;
    EXPECT_EQ(loads, 1);
    for (const auto& n : Assets::welcomeSet()) EXPECT_TRUE(w.loaded(n)) << n;
    // The message is built only when the check fails, and then the list has a first element.
    EXPECT_TRUE(w.missing().empty()) << w.missing().front();
}

TEST(WelcomeScreen, DragonsLandOnTimeIdleOnlyThenAndStopWhenTheScreenGoes) {
    struct Case {
        const char* color;
        int landsAfter;  // frames after the screen is drawn
        float x, y;
    };
    // Sorted by landing time, because the loop below can only move forward. The dragons land 20
    // frames apart.
    const Case cases[] = {{"Dragon_Red", 60, 906, 187},
                          {"Dragon_Blue", 80, 660, 312},
                          {"Dragon_Black", 100, 506, 396},
                          {"Dragon_Brown", 120, 1096, 208},
                          {"Dragon_Green", 140, 806, 197}};
    MenuWorld w;
    w.start();  // the frame that drew the screen is frame 1
    // Shared ownership keeps the dragons alive after their screen is gone, so they can still be
    // questioned at the end.
    std::vector<std::shared_ptr<WelcomeScreenDragons>> dragons;
    for (const Case& c : cases) {
        auto* d = dynamic_cast<WelcomeScreenDragons*>(child(w, c.color));
        ASSERT_NE(d, nullptr) << c.color;
        dragons.push_back(d->sharedAs<WelcomeScreenDragons>());
    }
    int frame = 1;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Stops one frame short of the landing. Red: 60 - 1 - 1 = 58 frames lead from frame 1 to
        // 59, where it must not idle yet, and one more to 60, where it must. Blue then needs 80 -
        // 1 - 60 = 19.
        w.frames(cases[i].landsAfter - 1 - frame);
        frame = cases[i].landsAfter - 1;
        EXPECT_FALSE(dragons[i]->animating()) << cases[i].color;
        w.frames(1);
        ++frame;
        EXPECT_TRUE(dragons[i]->animating()) << cases[i].color;
        EXPECT_FLOAT_EQ(dragons[i]->x(), cases[i].x) << cases[i].color;
        EXPECT_FLOAT_EQ(dragons[i]->y(), cases[i].y) << cases[i].color;
    }
    // Idle for a while: the feet stay where they are, the body only squashes.
    bool squashed = false;
    // All five have landed by frame 140, so what is seen from here on is idling. Only the red one,
    // first in the list, is watched.
    for (int f = 0; f < 600; ++f) {
        w.frames(1);
        const auto& img = dragons[0]->dragon();
        squashed = squashed || img->scaleY() < 1;
        // Bounds the squash from below, while the flag makes sure that there was one at all;
        // without it a picture standing still would pass.
        ASSERT_GE(img->scaleY(), 0.95f);
    }
    EXPECT_TRUE(squashed);

    w.tapObject(child(w, "Button_Play"));
    ASSERT_EQ(w.sceneName(), "screens.StageScreen");
    // Long enough for a leftover tween or a delayed idle jump to show itself after the screen has
    // gone.
    w.frames(200);
    for (auto& d : dragons) {
        EXPECT_FALSE(d->animating());
        EXPECT_FALSE(ek::tweens().isTweening(d->dragon().get())) << d->color();
        // The picture must be back at full height, not left at the scale it had when the screen
        // went.
        EXPECT_FLOAT_EQ(d->dragon()->scaleY(), 1);
    }
    EXPECT_TRUE(w.missing().empty()) << w.missing().front();
}

// The settings panel's rest positions: the panel picture's x, and the x of
// the sound and tutorial toggles, open and closed.
constexpr float kPanelClosedX = -210, kPanelOpenX = 150;
// The parts do not share one offset: panel and sound toggles travel 360 points (-210 to 150, -140
// to 220), the tutorial toggles 380 (-60 to 320).
constexpr float kSoundOpenX = 220, kTutorialOpenX = 320;
constexpr float kSoundClosedX = -140, kTutorialClosedX = -60;

// Starts each test on a drawn welcome screen with the panel closed. The screen pointer belongs to
// the director's scene and is valid only while that scene stays on show.
class WelcomeSettings : public ::testing::Test {
  protected:
    void SetUp() override {
        w.start();
        screen = w.scene<WelcomeScreen>();
        ASSERT_NE(screen, nullptr);
    }
    ek::DisplayObject* get(const char* name) { return screen->getChildByName(name).get(); }
    // Sends the event straight to the button, without a touch: the closed toggles lie left of the
    // screen's edge, where a tap could not show whether they ignore it. The name must exist, as
    // the result is not checked for null.
    void trigger(const char* name) { get(name)->dispatchEventWith("triggered", true); }
    float panelX() {
        // The panel picture is the only child drawn from "SliderButton".
        for (auto& c : screen->children())
            if (c->textureName() == "SliderButton") return c->x();
        // Far from all rest positions, so a missing panel picture fails the comparisons instead of
        // matching one.
        return -1e9f;
    }
    MenuWorld w;
    WelcomeScreen* screen = nullptr;
};

TEST_F(WelcomeSettings, TogglesAndSettingsWaitForThePanelToRest) {
    // Closed: the toggles do nothing.
    for (const char* t : {"Button_SoundOn", "Button_TutorialOn"}) trigger(t);
    EXPECT_TRUE(DataValue::current()._soundActive);
    EXPECT_TRUE(DataValue::current()._tutorialActive);
    EXPECT_TRUE(get("Button_SoundOn")->visible());
    EXPECT_FALSE(get("Button_SoundOff")->visible());

    w.tapObject(get("Button_Setting"));
    // Ten frames leave the panel between its rest positions, which the two strict comparisons
    // confirm before the taps that must be ignored.
    w.frames(10);
    float sliding = panelX();
    EXPECT_GT(sliding, kPanelClosedX);
    EXPECT_LT(sliding, kPanelOpenX);
    // Sliding: neither Settings nor the toggles react.
    w.tapObject(get("Button_Setting"));
    for (const char* t : {"Button_SoundOn", "Button_TutorialOn"}) trigger(t);
    EXPECT_TRUE(DataValue::current()._soundActive);
    EXPECT_TRUE(DataValue::current()._tutorialActive);
    w.frames(30);
    // Compared exactly: the slide has to end on its rest position, not near it. Had the second tap
    // on Settings counted, the panel would not be resting open here.
    EXPECT_EQ(panelX(), kPanelOpenX);
    for (const char* t : {"Button_SoundOff", "Button_SoundOn"})
        EXPECT_EQ(get(t)->x(), kSoundOpenX) << t;
    for (const char* t : {"Button_TutorialOff", "Button_TutorialOn"})
        EXPECT_EQ(get(t)->x(), kTutorialOpenX) << t;

    // Open: tapping the visible tutorial toggle twice flips it off and on.
    w.tapObject(get("Button_TutorialOn"));
    EXPECT_FALSE(DataValue::current()._tutorialActive);
    EXPECT_TRUE(get("Button_TutorialOff")->visible());
    EXPECT_FALSE(get("Button_TutorialOn")->visible());
    w.tapObject(get("Button_TutorialOff"));
    EXPECT_TRUE(DataValue::current()._tutorialActive);

    w.tapObject(get("Button_Setting"));
    w.frames(31);
    EXPECT_EQ(panelX(), kPanelClosedX);
    for (const char* t : {"Button_SoundOff", "Button_SoundOn"})
        EXPECT_EQ(get(t)->x(), kSoundClosedX) << t;
    for (const char* t : {"Button_TutorialOff", "Button_TutorialOn"})
        EXPECT_EQ(get(t)->x(), kTutorialClosedX) << t;
    EXPECT_TRUE(w.missing().empty()) << w.missing().front();
}

TEST_F(WelcomeSettings, SoundOffStopsTheMusicAtOnceAndOnResumesItWhereItStopped) {
    w.tapObject(get("Button_Setting"));
    w.frames(31);
    // Moves the music well away from its beginning, so that a restart from 0 could not pass for a
    // resume.
    w.playMusicFor(12345);
    ASSERT_TRUE(w.musicPlaying());
    double at = w.musicPosition();
    // Cleared after the position is read, so that the first music event below is the stop caused
    // by the tap.
    w.clearEvents();

    w.tapObject(get("Button_SoundOn"));
    EXPECT_FALSE(DataValue::current()._soundActive);
    EXPECT_FALSE(w.musicPlaying());
    auto music = w.events("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].text, "stop");
    // Not equal, because the music may run on during the frames the tap takes.
    EXPECT_GE(music[0].pos, at);
    double stoppedAt = music[0].pos;
    // Switching off gives no click, whereas switching on again gives exactly one.
    EXPECT_TRUE(w.sounds().empty());

    w.frames(120);  // the music stays stopped
    w.tapObject(get("Button_SoundOff"));
    EXPECT_TRUE(DataValue::current()._soundActive);
    EXPECT_EQ(w.sounds(), std::vector<std::string>{"clickSound"});
    music = w.events("music");
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[1].text, "play");
    // The 120 silent frames must not count: the music resumes at the recorded stop, not where it
    // would have got to.
    EXPECT_DOUBLE_EQ(music[1].pos, stoppedAt);
}

TEST(WelcomeScreen, MoreAndRateExistOnlyInTheEditionWithLinks) {
    for (bool edition : {false, true}) {
        MenuWorld w;
        // Set after the world is built and before start() creates the screen, which decides then
        // whether the two buttons exist.
        DataValue::current()._devVantor = edition;
        w.start();
        auto* screen = w.scene<WelcomeScreen>();
        ASSERT_NE(screen, nullptr);
        auto more = screen->getChildByName("Button_More");
        auto rate = screen->getChildByName("Button_Rating");
        EXPECT_EQ(bool(more), edition);
        EXPECT_EQ(bool(rate), edition);
        // Without the buttons there is nothing to tap.
        if (!edition) continue;
        w.tapObject(more.get());
        w.tapObject(rate.get());
        // Only addresses the build configures are opened.
        std::vector<std::string> expected;
        // In the order of the taps, more before rate. An address left empty is expected to open
        // nothing, so the test also holds in a build that configures neither.
        for (const std::string& u : {moreGamesUrl(), rateUrl()})
            if (!u.empty()) expected.push_back(u);
        std::vector<std::string> opened;
        for (const auto& r : w.events("url")) opened.push_back(r.text);
        EXPECT_EQ(opened, expected);
        EXPECT_EQ(w.sceneName(), "screens.WelcomeScreen");
    }
}

}  // namespace
}  // namespace emberkin::test
