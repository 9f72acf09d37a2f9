// The first level played from the welcome screen to its summary by a headless
// script, on a store folder kept between two runs of the real driver.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameRoot.h"
#include "platform/headless/HeadlessDriver.h"
#include "support/HeadlessRun.h"

namespace emberkin {
namespace {

namespace fs = std::filesystem;

using test::HeadlessRun;

HeadlessRun play(const std::string& script, const fs::path& store) {
    // Each run is a fresh start of the application.
    platform::HeadlessOptions o;
    o.createRoot = createGameRoot;
    o.mediaFolder = EMBERKIN_TEST_MEDIA_DIR;
    o.storeFolder = store;
    return test::runScript(std::move(o), script);
}

std::string toLevelOne() {
    return "wait 3000\n"
           "tap Button_Play_0001\n"
           "wait 2500\n"
           "tap Icon_Level_01\n"
           "wait 2500\n";
}

// From the start to the end of level 1 (the comic on the way, all 32 eggs
// tapped), with `midLevel` run after the first 16 taps.
std::string levelOneScript(const std::string& midLevel = {}) {
    std::string script = toLevelOne();
    // The comic of stage 1 on the first visit: four taps show its panels, then Next.
    for (int i = 0; i < 4; ++i) script += "tap 640 360\nwait 200\n";
    script +=
        "wait 3000\ntap Button_Next_0001\nwait 3000\n"
        "tap Icon_S01L01\nwait 1500\ntap Button_Close_0001\nwait 300\n";
    for (int c = 0; c < 8; ++c) {
        if (c == 4) script += midLevel;
        for (int r = 0; r < 4; ++r)
            script += "tap " + std::to_string(100 * c + 255 + 42) + " " +
                      std::to_string(120 * r + 180 + 52) + "\n";
    }
    script += "wait 2000\n";
    return script;
}

TEST(FirstLevel, FromTheWelcomeScreenToTheSummaryAndLevelTwoOpenAfterwards) {
    fs::path store = fs::temp_directory_path() / ("emberkin_first_" + std::to_string(::getpid()));
    fs::remove_all(store);

    std::string script = levelOneScript();
    HeadlessRun first = play(script, store);
    ASSERT_EQ(first.code, platform::kHeadlessOk) << first.errors;
    std::vector<std::string> scenes;
    for (auto& e : first.events("scene")) scenes.push_back(e["name"]);
    EXPECT_EQ(scenes, (std::vector<std::string>{"screens.WelcomeScreen", "screens.StageScreen",
                                                "screens.ComicScreen", "screens.LevelScreen",
                                                "gameplay.GamePlayS01L01"}));
    auto summary = first.events("summary");
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(summary[0]["useTime"], true);
    EXPECT_EQ(summary[0]["complete"], true);
    // Two frames a tap, 32 taps: the clock runs from the first tap's touch to the last.
    int ms = summary[0]["score"];
    EXPECT_GT(ms, 1000);
    EXPECT_LT(ms, 1200);
    auto rating = first.events("rating");
    ASSERT_EQ(rating.size(), 1u);
    EXPECT_EQ(rating[0]["flames"], 3);
    EXPECT_EQ(rating[0]["best"], ms);
    EXPECT_EQ(rating[0]["saved"], true);
    EXPECT_GE(first.events("save").size(), 2u) << "the comic flag, then the level's result";

    // A second start on the same store: level 2 is open on the level list.
    HeadlessRun second = play(toLevelOne() + "tree\n", store);
    ASSERT_EQ(second.code, platform::kHeadlessOk) << second.errors;
    std::vector<std::string> scenes2;
    for (auto& e : second.events("scene")) scenes2.push_back(e["name"]);
    EXPECT_EQ(scenes2.back(), "screens.LevelScreen") << "the comic is not shown again";
    auto tree = second.events("tree");
    ASSERT_FALSE(tree.empty());
    std::string dump = tree.back().dump();
    EXPECT_NE(dump.find("Icon_S01L02"), std::string::npos) << "level 2 shows its own icon";
    EXPECT_NE(dump.find("FlameIconS_Right"), std::string::npos) << "level 1 shows three flames";
    fs::remove_all(store);
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Losing the graphics device halfway through level 1: every texture is read
// and decoded again from its file, under the loading picture, and the level
// goes on exactly as in a run without the loss.
TEST(FirstLevel, AGraphicsDeviceLostMidLevelComesBackAndPlayGoesOnUnchanged) {
    const fs::path dir =
        fs::temp_directory_path() / ("emberkin_devicelost_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto run = [&](const std::string& name, bool lose) {
        const fs::path shots = dir / name;
        fs::create_directories(shots);
        const std::string mid = std::string(lose ? "devicelost\n" : "") + "frames 2\nshot " +
                                (shots / "back.png").string() + "\n";
        return play(levelOneScript(mid) + "shot " + (shots / "summary.png").string() + "\n",
                    dir / (name + "-store"));
    };
    HeadlessRun plain = run("plain", false);
    HeadlessRun lost = run("lost", true);
    ASSERT_EQ(plain.code, platform::kHeadlessOk) << plain.errors;
    ASSERT_EQ(lost.code, platform::kHeadlessOk) << lost.errors;
    EXPECT_TRUE(plain.events("restore").empty());

    // Shown at once, gone again once the last texture is back.
    auto restore = lost.events("restore");
    ASSERT_EQ(restore.size(), 2u);
    EXPECT_EQ(restore[0]["on"], true);
    EXPECT_EQ(restore[1]["on"], false);
    EXPECT_LE(int(restore[1]["frame"]) - int(restore[0]["frame"]), 2);
    // What was loaded, in the order it was loaded: the welcome set, then
    // stage set 1 (the comic's pictures went with the comic).
    std::vector<nlohmann::json> restored;
    for (auto& e : lost.events("textures"))
        if (e["op"] == "restore") restored.push_back(e);
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_EQ(restored[0]["names"],
              nlohmann::json({"ButtonAtlas", "BgMenuScreen", "BgMenuScreen2", "WelcomeAtlas",
                              "BgScreenSelect", "BgScreenIsland", "StageAtlas", "DragonAtlas",
                              "BgSummary", "BgSummary2", "QuitAtlas", "IconLevel01Atlas",
                              "Tutorial01Atlas", "BgBlack", "BgGamePlay01", "GamePlay01Atlas"}));

    // Everything else is the same run: the same events at the same times,
    // the same pictures drawn.
    std::vector<nlohmann::json> rest;
    for (auto& e : lost.events())
        if (e["ev"] != "restore" && !(e["ev"] == "textures" && e["op"] == "restore"))
            rest.push_back(e);
    EXPECT_EQ(rest, plain.events());
    for (const char* shot : {"back.png", "summary.png"}) {
        const std::string a = readFile(dir / "plain" / shot), b = readFile(dir / "lost" / shot);
        EXPECT_FALSE(a.empty()) << shot;
        EXPECT_TRUE(a == b) << shot << " differs after the device was lost";
    }
    ASSERT_EQ(lost.events("summary").size(), 1u);
    EXPECT_EQ(lost.events("summary")[0]["complete"], true);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace emberkin
