/*
 * Drives the whole game through GameHarness and checks start-up, the back key, scene switches,
 * saving, texture loading, music and downloads. A test usually starts the game, acts by key, tap
 * or direct call, lets frames or milliseconds pass, and then reads the director, the display
 * objects or the recorded trace. DataValue and AssetsLoader are reached through static accessors,
 * so tests set and read game state there directly. Waiting matters: a loading screen ignores the
 * back key, and textures call back only after a pause.
 */
#include "app/GameClass.h"

#include <gtest/gtest.h>

#include "app/SceneRegistry.h"
#include "assets/Assets.h"
#include "assets/AssetsLoader.h"
#include "data/DataValue.h"
#include "data/SceneNames.h"
#include "engine/TextField.h"
#include "support/GameHarness.h"

namespace emberkin {
namespace {

using test::GameHarness;

// Keeps the trace's order, so that positions in the list can be compared as points in time.
std::vector<std::string> eventNames(const GameHarness& h) {
    std::vector<std::string> out;
    for (auto& e : h.trace()) out.push_back(e["ev"].get<std::string>());
    return out;
}

TEST(StartUp, LoadsThenPlaysMusicThenShowsTheWelcomeScreenWithAClick) {
    GameHarness h;
    h.startGame();
    auto names = eventNames(h);
    // Gives the first position, or names.size() when the event is absent; hence the two asserts
    // before the order is compared.
    auto pos = [&](const std::string& ev) {
        return std::find(names.begin(), names.end(), ev) - names.begin();
    };
    ASSERT_LT(pos("music"), std::ptrdiff_t(names.size()));
    ASSERT_LT(pos("scene"), std::ptrdiff_t(names.size()));
    EXPECT_LT(pos("music"), pos("scene")) << "music starts before the first switch";
    auto scenes = h.events("scene");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.front()["name"], "screens.WelcomeScreen");
    // The first switch clicks.
    auto sounds = h.events("sound");
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.front()["name"], "clickSound");
    EXPECT_EQ(h.director()->currentSceneName(), "screens.WelcomeScreen");
}

TEST(StartUp, KeysDoNothingBeforeTheWelcomeScreenExists) {
    GameHarness h;
    h.runtime().stage().addChild(std::make_shared<ek::Container>());
    h.key();  // no director yet: nothing listens
    // Starting afterwards shows that the early key was not kept and replayed as a request for the
    // dialog.
    h.startGame();
    EXPECT_FALSE(h.director()->quitShown());
}

TEST(BackKey, OpensAndClosesTheQuitDialogOnTheWelcomeScreen) {
    GameHarness h;
    h.startGame();
    h.key();
    EXPECT_TRUE(h.director()->quitShown());
    h.key();
    EXPECT_FALSE(h.director()->quitShown());
    // Opens the dialog a third time so that the No button, and not the key, closes it.
    h.key();
    ASSERT_TRUE(h.director()->quitShown());
    h.tap(440 + 50, 360 + 30);  // No
    h.frames(2);
    EXPECT_FALSE(h.director()->quitShown());
}

// The dialog is either shown with its pictures or not shown at all.
void expectDialogWhole(GameHarness& h, const std::string& when) {
    // A hidden dialog passes, since an early key may rightly have been ignored.
    if (!h.director()->quitShown()) return;
    EXPECT_NE(h.find("Background_Quit"), nullptr) << when;
    EXPECT_NE(h.find("Button_No_0001"), nullptr) << when;
    EXPECT_NE(h.find("Button_Yes_0001"), nullptr) << when;
}

// The name alone is not enough: a scene is already current while its textures load. The director
// is tested first because it does not exist in the earliest frames.
bool welcomeDrawn(const GameHarness& h) {
    auto* d = h.director();
    return d && d->currentSceneName() == scenes::kWelcome && !d->loadingFlag();
}

// The first run counts the frames until the welcome screen is drawn; then a new game is started
// for each possible moment of the key. If drawing takes 40 frames, the key is tried after 0 to 41.
// The limit of 600 turns a start that never finishes into a failure instead of an endless loop.
TEST(BackKey, InAnyOfTheFirstFramesGivesAWholeDialogOrNothing) {
    int startFrames = 0;
    {
        GameHarness h;
        h.launchGame();
        while (!welcomeDrawn(h) && startFrames < 600) {
            h.frames(1);
            ++startFrames;
        }
        ASSERT_LT(startFrames, 600);
    }
    for (int k = 0; k <= startFrames + 1; ++k) {
        SCOPED_TRACE("back key after " + std::to_string(k) + " frames");
        GameHarness h;
        h.launchGame();
        h.frames(k);
        h.key();
        // Even at k = 0 the director must exist once the game is launched.
        ASSERT_NE(h.director(), nullptr);
        expectDialogWhole(h, "right after the key");
        for (int i = 0; i < 600 && !welcomeDrawn(h); ++i) h.frames(1);
        ASSERT_TRUE(welcomeDrawn(h));
        expectDialogWhole(h, "once the welcome screen has drawn");
        // The next key toggles a dialog that the player can see.
        const bool wasShown = h.director()->quitShown();
        // The early key may have opened the dialog or done nothing, so only the change is checked,
        // not a fixed state.
        h.key();
        EXPECT_NE(h.director()->quitShown(), wasShown);
        expectDialogWhole(h, "after the next key");
        // Closes the dialog if that key opened it, so the scene switch starts without one.
        if (h.director()->quitShown()) h.key();
        ASSERT_FALSE(h.director()->quitShown());
        // Nothing of the dialog goes along into the next scene.
        h.director()->onToScene(scenes::kStage);
        h.frames(2);
        EXPECT_FALSE(h.director()->quitShown());
        EXPECT_EQ(h.count("QuitClass"), 0);
        EXPECT_EQ(h.find("Background_Quit"), nullptr);
    }
}

// While the dialog is up, the welcome screen beneath it hears nothing: no
// Play, no settings panel, no dragon, wherever the finger lands beside the
// dialog's own two buttons.
TEST(BackKey, TheQuitDialogCoversTheWholeWelcomeScreen) {
    GameHarness h;
    h.startGame();
    h.frames(60);
    auto* soundToggle = h.find("Button_Sound*");
    ASSERT_NE(soundToggle, nullptr);
    const float toggleX = soundToggle->x();
    h.key();
    ASSERT_TRUE(h.director()->quitShown());
    auto* no = h.find("Button_No_0001");
    auto* yes = h.find("Button_Yes_0001");
    ASSERT_NE(no, nullptr);
    ASSERT_NE(yes, nullptr);
    // Taken in stage coordinates, the same ones the taps use.
    const ek::Rect noBounds = no->getBounds(nullptr), yesBounds = yes->getBounds(nullptr);
    // Drops the scene and click of the start, which would otherwise count as reactions to the
    // taps.
    h.clearTrace();
    int taps = 0;
    // The grid has 14 rows and 26 columns, 364 points less those on the two buttons. The check for
    // more than 300 makes sure that the skipping has not emptied the test.
    for (float y = 20; y < 720; y += 50)
        for (float x = 20; x < 1280; x += 50) {
            if (noBounds.contains(x, y) || yesBounds.contains(x, y)) continue;
            h.tap(x, y);
            ++taps;
        }
    // Twice the 30 frames of a panel slide, so a tap that got through to Setting would show in the
    // toggle's position.
    h.frames(60);
    EXPECT_GT(taps, 300);
    for (const char* ev : {"scene", "sound", "save", "exit"})
        EXPECT_TRUE(h.events(ev).empty()) << ev;
    EXPECT_TRUE(h.director()->quitShown());
    EXPECT_EQ(h.director()->currentSceneName(), "screens.WelcomeScreen");
    h.key();
    h.frames(60);
    // Looked up again after the dialog has closed, rather than trusting the earlier pointer.
    soundToggle = h.find("Button_Sound*");
    ASSERT_NE(soundToggle, nullptr);
    EXPECT_EQ(soundToggle->x(), toggleX) << "the settings panel stayed shut";
}

TEST(BackKey, YesLeavesTheApplication) {
    GameHarness h;
    h.startGame();
    h.key();
    ASSERT_NE(h.find("Button_Yes_0001"), nullptr);
    h.tapObject(*h.find("Button_Yes_0001"));
    EXPECT_FALSE(h.events("exit").empty());
}

// Every pair gets its own game, so no scene or texture is left over from the case before.
TEST(BackKey, MapsEveryMenuSceneBackOneStep) {
    struct Case {
        const char* from;
        const char* to;
    };
    const Case cases[] = {{"screens.CreditScreen", "screens.WelcomeScreen"},
                          {"screens.StageScreen", "screens.WelcomeScreen"},
                          {"screens.LevelScreen", "screens.StageScreen"},
                          {"screens.ComicScreen", "screens.LevelScreen"},
                          {"gameplay.GamePlayS01L01", "screens.LevelScreen"}};
    for (auto& c : cases) {
        GameHarness h;
        // Checked first because a switch to an unknown name silently leaves the current scene in
        // place.
        ASSERT_TRUE(SceneRegistry::instance().has(c.from)) << c.from;
        ASSERT_TRUE(SceneRegistry::instance().has(c.to)) << c.to;
        h.startGame();
        // The test jumps straight into the level, past the screens that would load the stage's
        // textures, so it loads them itself.
        if (std::string(c.from).rfind("gameplay.", 0) == 0) {
            Assets::prepareAssetsTextures({"IconLevel01Atlas", "Tutorial01Atlas", "BgBlack",
                                           "BgGamePlay01", "GamePlay01Atlas"},
                                          [] {});
            h.waitMs(300);
        }
        h.director()->onToScene(c.from);
        // The key is ignored until the scene has finished loading.
        h.waitMs(400);
        ASSERT_EQ(h.director()->currentSceneName(), c.from);
        h.key();
        h.waitMs(400);
        EXPECT_EQ(h.director()->currentSceneName(), c.to) << "from " << c.from;
    }
}

TEST(BackKey, WaitsWhileAScreenIsLoading) {
    GameHarness h;
    h.startGame();
    // No time passes between the switch and the key, so the key falls inside the loading period.
    h.director()->onToScene("screens.CreditScreen");
    // The credits picture is still loading: the key must wait.
    ASSERT_TRUE(h.director()->loadingFlag());
    h.key();
    EXPECT_EQ(h.director()->currentSceneName(), "screens.CreditScreen");
    h.waitMs(400);
    EXPECT_FALSE(h.director()->loadingFlag());
    h.key();
    EXPECT_EQ(h.director()->currentSceneName(), "screens.WelcomeScreen");
}

TEST(Director, UnknownSceneLeavesTheCurrentOne) {
    GameHarness h;
    h.startGame();
    // The start itself records a scene and a click; without this the two checks for empty lists
    // would fail.
    h.clearTrace();
    h.director()->onToScene("screens.NoSuchScreen");
    EXPECT_EQ(h.director()->currentSceneName(), "screens.WelcomeScreen");
    EXPECT_TRUE(h.events("scene").empty());
    EXPECT_TRUE(h.events("sound").empty()) << "no click for a switch that does not happen";
}

TEST(Director, CreditsReleaseTheirPictureHoweverTheyAreLeft) {
    GameHarness h;
    h.startGame();
    h.director()->onToScene("screens.CreditScreen");
    h.waitMs(400);
    EXPECT_TRUE(AssetsLoader::getIntance()->isLoaded("BgCredit"));
    h.key();
    // Checked without any wait: the picture is released during the switch itself.
    EXPECT_FALSE(AssetsLoader::getIntance()->isLoaded("BgCredit"));
}

TEST(Persistence, SaveThenASecondRunShowsTheSameRecord) {
    // Lives outside the block, so the record outlasts the first game, which is gone before the
    // second begins.
    ek::MemoryStoreProvider kept;
    {
        GameHarness h;
        h.startGame();
        // A fresh installation holds 9 here, so reading 2 in the second run proves that the value
        // came from the store.
        DataValue::current()._myFlameReward[0][1] = 2;
        DataValue::current()._myBestScores[0][1] = 6100;
        DataValue::current()._myComicReaded[0] = 1;
        DataValue::current()._soundActive = false;
        h.director()->onSaveData();
        kept = h.store();
        EXPECT_FALSE(h.events("save").empty());
    }
    GameHarness h2;
    // Must be in place before startGame, which reads the record.
    h2.store() = kept;
    h2.startGame();
    EXPECT_EQ(DataValue::current()._myFlameReward[0][1], 2);
    EXPECT_EQ(DataValue::current()._myBestScores[0][1], 6100);
    EXPECT_EQ(DataValue::current()._myComicReaded[0], 1);
    EXPECT_TRUE(DataValue::current()._soundActive) << "settings are not stored";
}

// Among the entries checked, only the first level of the first stage starts at 0; the rest of that
// stage and the first level of the other four hold 9.
TEST(Persistence, EmptyStoreGivesAFreshInstallation) {
    GameHarness h;
    h.startGame();
    EXPECT_EQ(DataValue::current()._myFlameReward[0][0], 0);
    for (int l = 1; l < 10; ++l) EXPECT_EQ(DataValue::current()._myFlameReward[0][l], 9);
    for (int s = 1; s < 5; ++s) EXPECT_EQ(DataValue::current()._myFlameReward[s][0], 9);
}

TEST(Loader, SecondConstructionIsRefused) {
    GameHarness h;
    h.startGame();
    // Makes sure the one instance exists, so that the constructions below are the surplus ones.
    AssetsLoader::getIntance();
    EXPECT_THROW({ AssetsLoader second; }, std::logic_error);
    // The macro above checks only the type of the exception; this second attempt reads its
    // message.
    try {
        AssetsLoader second;
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Library Class is Singleton.");
    }
}

TEST(Loader, RequestOfLoadedNamesCallsBackInsideTheRequest) {
    GameHarness h;
    h.startGame();
    bool called = false;
    // Both names belong to the set loaded at the start, and no frame is run before the check.
    Assets::prepareAssetsTextures({"ButtonAtlas", "BgSummary"}, [&] { called = true; });
    EXPECT_TRUE(called) << "the welcome set is loaded: the callback runs at once";
}

TEST(Loader, StageSetLoadsOnceAndSharesBgBlack) {
    GameHarness h;
    h.startGame();
    std::vector<std::string> set1 = {"IconLevel01Atlas", "Tutorial01Atlas", "BgBlack",
                                     "BgGamePlay01", "GamePlay01Atlas"};
    int calls = 0;
    Assets::prepareAssetsTextures(set1, [&] { ++calls; });
    EXPECT_EQ(calls, 0) << "files load first, then the 100 ms pause";
    // Longer than the 100 ms pause that follows loading.
    h.waitMs(300);
    EXPECT_EQ(calls, 1);
    h.clearTrace();
    Assets::prepareAssetsTextures(set1, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(h.events("textures").empty()) << "nothing loaded twice";
    // One release undoes two requests: the loader does not count how often a set was asked for.
    Assets::disposeAssetsTextures(set1);
    EXPECT_FALSE(AssetsLoader::getIntance()->isLoaded("BgBlack"));
    Assets::disposeAssetsTextures({"BgBlack", "NotLoaded"});  // nothing to do, no crash
}

TEST(Music, MutedSoundsAreSilentAndPositionsResume) {
    GameHarness h;
    h.startGame();
    DataValue::current()._soundActive = false;
    h.clearTrace();
    Assets::getSound("popSound");
    EXPECT_TRUE(h.events("sound").empty());
    DataValue::current()._soundActive = true;
    // Lets the music run on, so that the stored position is clearly beyond the start.
    h.waitMs(2000);
    Assets::stopMusic(true);
    double point = Assets::pausePoint();
    EXPECT_GT(point, 1000);
    // Time spent stopped must not move the position: playing resumes within 1 ms of the stored
    // point.
    h.waitMs(1000);
    Assets::playMusic();
    auto music = h.events("music");
    ASSERT_FALSE(music.empty());
    // The last event is the one wanted, because the stop is in the trace as well.
    EXPECT_EQ(music.back()["op"], "play");
    EXPECT_NEAR(music.back()["pos"].get<double>(), point, 1);
}

TEST(Music, BackgroundWithSoundOffNeitherStopsNorResumes) {
    GameHarness h;
    h.startGame();
    // With sound off, a trip to the background leaves no music event; with it on, the same trip
    // gives exactly one stop and one play.
    DataValue::current()._soundActive = false;
    h.clearTrace();
    h.background();
    h.foreground();
    EXPECT_TRUE(h.events("music").empty());
    DataValue::current()._soundActive = true;
    h.background();
    h.foreground();
    auto music = h.events("music");
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[0]["op"], "stop");
    EXPECT_EQ(music[1]["op"], "play");
}

// Files that are at hand only once fetched, as in a browser: each fetch waits
// for the test to answer it.
struct DownloadedFiles : ek::FileService {
    explicit DownloadedFiles(ek::FileService* files) : real(files) {}
    std::optional<ek::Bytes> readFile(const std::string& path, std::string* error) override {
        return real->readFile(path, error);
    }
    // Only records the request. A later fetch replaces both callbacks, so a test has to answer one
    // request before the next is made.
    void fetch(const std::vector<std::string>& paths, FetchProgress p,
               std::function<void(const std::string&)> done) override {
        asked.push_back(paths);
        progress = std::move(p);
        answer = std::move(done);
    }
    // Not owned: reads go through to it, and the test puts it back at the end.
    ek::FileService* real;
    std::vector<std::vector<std::string>> asked;
    FetchProgress progress;
    std::function<void(const std::string&)> answer;
};

TEST(Downloads, AStageSetWaitsForItsFilesShowsTheFigureAndAFailureOffersARetry) {
    GameHarness h;
    h.startGame();
    DownloadedFiles files(h.runtime().services.files);
    h.runtime().services.files = &files;
    // Chooses the set that the level list will ask for.
    DataValue::current()._myCurrentStage = 1;
    h.director()->onToScene(scenes::kLevel);
    h.frames(5);
    // Five texture names become eight files, as each of the three atlases brings a .png and an
    // .xml. The order counts too, since the lists are compared whole.
    const std::vector<std::string> stageOne = {
        "media/textures/IconLevel01Atlas.png", "media/textures/IconLevel01Atlas.xml",
        "media/textures/Tutorial01Atlas.png",  "media/textures/Tutorial01Atlas.xml",
        "media/textures/Black_Filter.jpg",     "media/textures/Background_GamePlay01.jpg",
        "media/textures/GamePlay01Atlas.png",  "media/textures/GamePlay01Atlas.xml"};
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(files.asked[0], stageOne);
    EXPECT_FALSE(AssetsLoader::getIntance()->isLoaded("BgGamePlay01"));

    // The figure comes from these two numbers, 2 / 5 = 40%, and not from the eight paths asked
    // for.
    files.progress(2, 5);
    h.frames(1);
    auto* figure = dynamic_cast<ek::TextField*>(h.find("LoadingProgress"));
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->text(), "LOADING 40%");

    // Moved out before the call, so that a new fetch can store its own callback without replacing
    // the one that is running.
    auto answer = std::move(files.answer);
    answer("media/textures/Black_Filter.jpg could not be downloaded (the server answered 500)");
    h.frames(1);
    EXPECT_EQ(h.find("LoadingProgress"), nullptr);
    ASSERT_NE(h.find("DownloadFailed"), nullptr);
    ASSERT_NE(h.find("Button_Retry"), nullptr);
    auto failures = h.events("fetch");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0]["error"],
              "media/textures/Black_Filter.jpg could not be downloaded (the server answered 500)");
    EXPECT_TRUE(h.director()->loadingFlag());
    // Nothing was made, nothing called back: the level list waits.
    EXPECT_FALSE(AssetsLoader::getIntance()->isLoaded("IconLevel01Atlas"));
    EXPECT_EQ(h.find("LevelHolder01"), nullptr);

    h.tapObject(*h.find("Button_Retry"));
    EXPECT_EQ(h.find("DownloadFailed"), nullptr);
    ASSERT_EQ(files.asked.size(), 2u);
    // A retry asks for the whole list again, not just the file that failed.
    EXPECT_EQ(files.asked[1], stageOne);
    answer = std::move(files.answer);
    // An empty message means success.
    answer({});
    h.waitMs(500);
    EXPECT_FALSE(h.director()->loadingFlag());
    EXPECT_EQ(h.find("DownloadFailed"), nullptr);
    EXPECT_EQ(h.find("LoadingProgress"), nullptr);
    EXPECT_NE(h.find("Button_Back"), nullptr);
    EXPECT_TRUE(AssetsLoader::getIntance()->isLoaded("BgGamePlay01"));
    h.runtime().services.files = files.real;
}

}  // namespace
}  // namespace emberkin
