// The menu flows played by the headless driver from the scripts in scripts/,
// checked on its trace.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "data/DataValue.h"
#include "engine/KeyValueStore.h"
#include "engine/Runtime.h"
#include "platform/shell/FileStoreProvider.h"

namespace emberkin::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Holds one test's working directory and the trace of its last run. A test may call prepareStore()
// first, then run(), which fills trace_; the query methods below read only trace_, so before run()
// they see nothing.
class MenuFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep test processes running side by side out of each
        // other's directories.
        dir_ = fs::temp_directory_path() /
               ("emberkin_menus_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "store");
        fs::create_directories(dir_ / "shots");
    }
    void TearDown() override {
        // After a failure the directory stays, so that the script, the trace, out.txt, the store
        // and the pictures can be looked at.
        if (!HasFailure()) fs::remove_all(dir_);
    }

    // Writes a progress record as the game would have saved it.
    void prepareStore(const std::function<void()>& edit) {
        // Edit and save both go through DataValue::current() while this Runtime is alive, and it
        // ends with this function, before the driver's own process opens the store.
        ek::Runtime game;  // a run of its own, whose record is saved
        edit();
        platform::FileStoreProvider provider(dir_ / "store");
        ASSERT_TRUE(DataValue::current().save(provider));
    }

    // Runs a script; false (and the test skipped) when the driver is missing.
    bool run(const std::string& script) {
        std::ifstream in(fs::path(EMBERKIN_TEST_SOURCE_DIR) / "screens/scripts" / script);
        std::stringstream text;
        text << in.rdbuf();
        std::string body = text.str();
        // A script that cannot be opened reads as empty text, so a wrong file name is reported
        // here by name.
        EXPECT_FALSE(body.empty()) << script;
        // Each pass replaces the first mark left, five characters long, until none is found:
        // "@OUT@/a.png" ends up in this test's shots directory.
        for (std::size_t p; (p = body.find("@OUT@")) != std::string::npos;)
            body.replace(p, 5, (dir_ / "shots").string());
        fs::path scriptFile = dir_ / script, traceFile = dir_ / "trace.jsonl";
        // The unnamed stream is closed at the end of this statement, so the whole script is on
        // disk before the driver starts.
        std::ofstream(scriptFile) << body;
        // The single quotes let paths contain spaces; a path must not contain a single quote
        // itself. Both output streams go to out.txt, which is read below when there is no trace.
        std::string cmd = std::string("'") + EMBERKIN_TEST_BINARY + "' --headless --seed 1" +
                          " --media '" + EMBERKIN_TEST_MEDIA_DIR + "' --store '" +
                          (dir_ / "store").string() + "' --script '" + scriptFile.string() +
                          "' --trace '" + traceFile.string() + "' > '" +
                          (dir_ / "out.txt").string() + "' 2>&1";
        int status = std::system(cmd.c_str());
        // std::system() returns a wait status, not an exit code. If the shell did not exit
        // normally the code becomes -1, which cannot be mistaken for 0 or 127.
        int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // A test may run several scripts in turn, so the events of the previous run have to go
        // first.
        trace_.clear();
        std::ifstream t(traceFile);
        // With exceptions off, a broken line becomes a discarded value instead of a throw. It
        // still counts as trace output, and events() passes over it because it is not an object.
        for (std::string line; std::getline(t, line);)
            if (!line.empty()) trace_.push_back(json::parse(line, nullptr, false));
        if (trace_.empty()) {
            std::ifstream o(dir_ / "out.txt");
            std::stringstream msg;
            msg << o.rdbuf();
            // A build whose driver cannot run scripts yet skips; a crash fails.
            const std::string m = msg.str();
            // A shell answers 127 when it cannot find the command; the two texts come from a
            // binary that does not accept the options.
            bool noDriver = code == 127 || m.find("headless") != std::string::npos ||
                            m.find("unknown option") != std::string::npos;
            // Exit code 0 without a trace is a failure whatever the output says, so the text alone
            // does not lead to a skip.
            if (code != 0 && noDriver) return false;
            ADD_FAILURE() << script << ": no trace, exit " << code << ": " << msg.str();
            return false;
        }
        // A bad exit code with a trace marks the failure but still returns true, so the test goes
        // on to check what was traced.
        EXPECT_EQ(code, 0) << script;
        return true;
    }

    std::vector<json> events(const std::string& ev) const {
        std::vector<json> out;
        for (const auto& j : trace_)
            if (j.is_object() && j.value("ev", "") == ev) out.push_back(j);
        return out;
    }
    std::vector<std::string> scenes() const {
        std::vector<std::string> out;
        for (const auto& j : events("scene")) out.push_back(j.value("name", ""));
        return out;
    }
    // "textures" events of one kind whose names include `name`.
    int textureOps(const std::string& op, const std::string& name) const {
        // Counts names, not events: one load event listing two textures adds one to the count of
        // each, and an event without "names" adds nothing.
        int n = 0;
        for (const auto& j : events("textures")) {
            if (j.value("op", "") != op || !j.contains("names")) continue;
            for (const auto& x : j["names"]) n += x == name;
        }
        return n;
    }
    // Visible objects (their ancestors visible too) in the last tree that show
    // a texture or frame whose name begins with `prefix`.
    int shown(const std::string& prefix) const {
        // Without a tree the answer is -1, so that even a test expecting 0 fails instead of
        // passing on no data.
        auto trees = events("tree");
        if (trees.empty()) return -1;
        // A std::function, because the lambda calls itself through the captured name. A hidden
        // node returns 0 before its children are looked at, which leaves out its whole branch;
        // rfind(prefix, 0) matches at the start of the name only.
        std::function<int(const json&)> count = [&](const json& node) {
            if (!node.is_object() || !node.value("visible", true)) return 0;
            int n = node.value("texture", std::string()).rfind(prefix, 0) == 0;
            if (node.contains("children"))
                for (const auto& c : node["children"]) n += count(c);
            return n;
        };
        return count(trees.back()["tree"]);
    }

    fs::path dir_;
    std::vector<json> trace_;
};

// A macro because GTEST_SKIP() returns from the function it stands in, which has to be the test
// body itself.
#define RUN_OR_SKIP(script) \
    if (!run(script)) GTEST_SKIP() << "the headless driver is not available"

TEST_F(MenuFlow, ATourThroughTheMenusAndBack) {
    RUN_OR_SKIP("menu_tour.txt");
    EXPECT_EQ(scenes(), (std::vector<std::string>{"screens.WelcomeScreen", "screens.StageScreen",
                                                  "screens.ComicScreen", "screens.LevelScreen",
                                                  "screens.StageScreen", "screens.WelcomeScreen"}));
    auto sounds = events("sound");
    // Fatal, since the next two lines index the first two sounds.
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].value("name", ""), "clickSound");
    EXPECT_EQ(sounds[1].value("name", ""), "logoSound");
    EXPECT_EQ(events("save").size(), 1u);  // the comic flag of stage 1
    EXPECT_EQ(textureOps("load", "WelcomeAtlas"), 1);
    // The tour ends on the welcome screen again, so one load and no dispose mean its atlas was
    // kept throughout, while the comic's picture and the level icons are released.
    EXPECT_EQ(textureOps("dispose", "WelcomeAtlas"), 0);
    EXPECT_EQ(textureOps("load", "BgScreenComic0104"), 1);
    EXPECT_EQ(textureOps("dispose", "BgScreenComic0104"), 1);
    EXPECT_EQ(textureOps("load", "IconLevel01Atlas"), 1);
    EXPECT_EQ(textureOps("dispose", "IconLevel01Atlas"), 1);
    // The level list of a fresh installation.
    EXPECT_EQ(shown("Icon_S01L01"), 1);
    // Ten levels less the open first one.
    EXPECT_EQ(shown("LevelLocked"), 9);
    EXPECT_EQ(shown("FlameIconS_"), 0);
    for (const char* shot : {"welcome", "stage", "comic_first", "comic_end", "levels"})
        EXPECT_GT(fs::file_size(dir_ / "shots" / (std::string(shot) + ".png")), 0u) << shot;
}

TEST_F(MenuFlow, StagesOpenAsTheRecordSays) {
    struct Case {
        const char* what;
        std::vector<int> opened;
        int locks;
    };
    // Of five stages the first is open from the start, so the locks are four less the opened ones:
    // 4 - 0, 4 - 1 and 4 - 3.
    for (const Case& c : {Case{"fresh", {}, 4}, Case{"stage 1 finished", {2}, 3},
                          Case{"stage 3 finished", {2, 3, 4}, 1}}) {
        // SetUp() runs once for the test, not for each case, so the record of the previous case is
        // cleared here.
        fs::remove_all(dir_ / "store");
        fs::create_directories(dir_ / "store");
        prepareStore([&] {
            // A 0 for a stage's first level opens the stage; both indices count from zero, so
            // stage 2 is [1][0].
            for (int s : c.opened) DataValue::current()._myFlameReward[std::size_t(s - 1)][0] = 0;
        });
        RUN_OR_SKIP("stage_states.txt");
        EXPECT_EQ(shown("Icon_Lock"), c.locks) << c.what;
        EXPECT_EQ(shown("Icon_Level_0"), 5) << c.what;
        // Stage 4 never reacts: locked, or coming soon.
        EXPECT_EQ(scenes().back(), "screens.StageScreen") << c.what;
        EXPECT_TRUE(events("save").empty()) << c.what;
    }
}

TEST_F(MenuFlow, AStageWithItsComicReadGoesStraightToItsLevelsWithTheirFlames) {
    prepareStore([] {
        // The comic of stage 1 counts as read, level 1 has two flames, and level 2 is open with
        // none. That gives a left and a middle flame, no right one, and 10 - 2 = 8 locks.
        DataValue::current()._myComicReaded[0] = 1;
        DataValue::current()._myFlameReward[0][0] = 2;
        DataValue::current()._myFlameReward[0][1] = 0;
    });
    RUN_OR_SKIP("level_flames.txt");
    EXPECT_EQ(scenes().back(), "screens.LevelScreen");
    EXPECT_EQ(std::ranges::count(scenes(), "screens.ComicScreen"), 0);
    EXPECT_EQ(shown("FlameIconS_Left"), 1);
    EXPECT_EQ(shown("FlameIconS_Mid"), 1);
    EXPECT_EQ(shown("FlameIconS_Right"), 0);
    EXPECT_EQ(shown("LevelLocked"), 8);
}

TEST_F(MenuFlow, DuringTheBounceOnlyTheBackKeyLeaves) {
    RUN_OR_SKIP("bounce_back.txt");
    // The whole list is compared, so a comic or level scene entered during the bounce would show
    // up in it.
    EXPECT_EQ(scenes(), (std::vector<std::string>{"screens.WelcomeScreen", "screens.StageScreen",
                                                  "screens.WelcomeScreen"}));
    EXPECT_TRUE(events("save").empty());
}

TEST_F(MenuFlow, RapidTapsThroughTheThirdComicBringNextOnceAndLeaveNothingBehind) {
    prepareStore([] {
        DataValue::current()._myFlameReward[1][0] = 0;
        DataValue::current()._myFlameReward[2][0] = 0;
    });
    RUN_OR_SKIP("comic_stage3.txt");
    // shown() reads the last tree written, not the end of the run: that tree still has the comic's
    // button and six panels, though the run goes on to the level list.
    EXPECT_EQ(shown("Button_Next_"), 1);
    EXPECT_EQ(shown("BgScreenComic03"), 6);
    EXPECT_EQ(scenes().back(), "screens.LevelScreen");
    EXPECT_EQ(textureOps("dispose", "BgScreenComic0306"), 1);
    EXPECT_EQ(textureOps("load", "IconLevel03Atlas"), 1);
}

TEST_F(MenuFlow, SoundOffStopsTheMusicAndOnResumesItWhereItStopped) {
    RUN_OR_SKIP("sound_toggle.txt");
    auto music = events("music");
    ASSERT_GE(music.size(), 3u);  // start-up play, stop, play
    // Taken from the end, so further music events at start-up do not shift the pair.
    const json& stop = music[music.size() - 2];
    const json& play = music.back();
    EXPECT_EQ(stop.value("op", ""), "stop");
    EXPECT_EQ(play.value("op", ""), "play");
    EXPECT_GT(stop.value("pos", 0.0), 0.0);
    // The two defaults differ on purpose: if both events lacked "pos", -1 and -2 would still fail
    // the comparison.
    EXPECT_DOUBLE_EQ(play.value("pos", -1.0), stop.value("pos", -2.0));
    auto sounds = events("sound");
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back().value("name", ""), "clickSound");
    EXPECT_GE(sounds.back().value("t", 0), stop.value("t", 0));
}

}  // namespace
}  // namespace emberkin::test
