// Two copies of the real program on one store, their saves made to overlap
// at the worst moments: neither may lose what the other saved. The games
// report each open of the store and each step of its saves on a pipe, and
// wait at a named point until the test lets them go on (see
// HeadlessDriver.cpp).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/DataValue.h"
#include "platform/shell/FileStoreProvider.h"
#include "support/GameProcess.h"

namespace emberkin::test {
namespace {

namespace fs = std::filesystem;

// One copy of the game, its reports read line by line.
class Game : public ReportPipe {
  public:
    // `hold`: the report line after which the game waits for the file `go`.
    Game(const fs::path& script, const fs::path& store, const std::string& hold = "",
         const fs::path& go = {})
        : go_(go) {
        std::vector<std::string> env;
        if (!hold.empty()) {
            env.push_back("EMBERKIN_TEST_SAVE_HOLD=" + hold);
            env.push_back("EMBERKIN_TEST_SAVE_GO=" + go.string());
        }
        pid_ = launchGame(script, store, writeEnd(), env);
        closeWriteEnd();
    }
    ~Game() {
        // Never leave a held game waiting for a test that has given up.
        if (!go_.empty()) std::ofstream(go_) << "";
        if (pid_ > 0) exitCode();
    }
    bool started() const { return pid_ > 0; }
    int exitCode() {
        const int status = waitForGame(pid_);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    fs::path go_;
    pid_t pid_ = -1;
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SaveRaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("emberkin_race_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir_);
    }
    fs::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return dir_ / name;
    }
    // A player who has seen the first comic and has stage 2 open.
    fs::path seededStore(const std::string& name) {
        const fs::path store = dir_ / name;
        fs::create_directories(store);
        std::ofstream(store / (std::string(DataValue::kStoreName) + ".json"))
            << "{\"myBestScores\": [[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0],"
               "[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0]],"
               " \"myFlameReward\": [[0,9,9,9,9,9,9,9,9,9],[0,9,9,9,9,9,9,9,9,9],"
               "[9,9,9,9,9,9,9,9,9,9],[9,9,9,9,9,9,9,9,9,9],[9,9,9,9,9,9,9,9,9,9],[10]],"
               " \"myComicReaded\": [1,0,0,0,0]}";
        return store;
    }
    static DataValue loaded(const fs::path& store) {
        DataValue data;
        platform::FileStoreProvider provider(store);
        EXPECT_TRUE(data.load(provider).empty());
        return data;
    }
    fs::path dir_;
};

// Game A plays level 1 of stage 1 and saves its result; game B opens stage 2,
// whose comic it marks as seen with a save. B has loaded the record before A
// saves; A has read the record for its save (and holds the store) when B
// tries to save. Without the lock B writes in between and A's save throws
// B's comic flag away; without the merge B's save throws A's result away.
TEST_F(SaveRaceTest, TwoCopiesSavingAtOnceKeepEachOthersProgress) {
    std::string levelOne = "wait 1000\ntap Button_Play_0001\nframes 80\ntap Icon_Level_01\n";
    levelOne += "frames 160\ntap Icon_S01L01\nframes 30\ntap Button_Close_0001\nframes 3\n";
    for (int egg = 0; egg < 32; ++egg) levelOne += "tap Egg_*\n";
    levelOne += "frames 100\nquit\n";
    const fs::path scriptA = write("a.txt", levelOne);
    const fs::path scriptB =
        write("b.txt",
              "wait 1000\ntap Button_Play_0001\nframes 120\ntap Icon_Level_02\n"
              "frames 120\nquit\n");

    // What A alone makes of the record.
    const fs::path alone = seededStore("alone");
    {
        Game a(scriptA, alone);
        ASSERT_TRUE(a.started());
        ASSERT_TRUE(a.waitFor("1 6")) << "A made no save";
        ASSERT_EQ(a.exitCode(), 0);
    }
    const DataValue byA = loaded(alone);
    ASSERT_GT(byA._myBestScores[0][0], 0);
    ASSERT_GE(byA._myFlameReward[0][0], 1);
    ASSERT_EQ(byA._myFlameReward[0][1], 0);

    const fs::path store = seededStore("shared");
    // B has loaded the record and is about to open it for its save.
    Game b(scriptB, store, "2 open", dir_ / "b.go");
    ASSERT_TRUE(b.started());
    ASSERT_TRUE(b.waitFor("2 open"));
    // A has read the record for its save and is about to write it.
    Game a(scriptA, store, "1 0", dir_ / "a.go");
    ASSERT_TRUE(a.started());
    ASSERT_TRUE(a.waitFor("1 0"));
    // B goes on and must find the store taken.
    write("b.go", "");
    const bool bWaited = b.waitFor("2 busy");
    write("a.go", "");
    EXPECT_EQ(a.exitCode(), 0);
    EXPECT_EQ(b.exitCode(), 0);
    EXPECT_TRUE(bWaited) << "B's save did not wait for A's";

    const DataValue both = loaded(store);
    EXPECT_EQ(both._myBestScores, byA._myBestScores);
    EXPECT_EQ(both._myFlameReward, byA._myFlameReward);
    EXPECT_EQ(both._myComicReaded, (DataValue::StageRow{1, 1, 0, 0, 0}));
    EXPECT_NE(readFile(store / (std::string(DataValue::kStoreName) + ".json"))
                  .find("\"myComicReaded\": [1, 1, 0, 0, 0]"),
              std::string::npos);
}

}  // namespace
}  // namespace emberkin::test
