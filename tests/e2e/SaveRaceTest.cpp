// Two copies of the real program on one store, their saves made to overlap
// at the worst moments: neither may lose what the other saved. The games
// report each open of the store and each step of its saves on a pipe, and
// wait at a named point until the test lets them go on (see
// HeadlessDriver.cpp).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/DataValue.h"
#include "platform/FileStoreProvider.h"

extern char** environ;

namespace emberkin::test {
namespace {

namespace fs = std::filesystem;

// One copy of the game, its reports read line by line.
class Game {
  public:
    // `hold`: the report line after which the game waits for the file `go`.
    Game(const fs::path& script, const fs::path& store, const std::string& hold = "",
         const fs::path& go = {})
        : go_(go) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        read_ = fds[0];
        std::vector<std::string> args = {
            EMBERKIN_TEST_BINARY,    "--headless", "--seed",       "1",        "--media",
            EMBERKIN_TEST_MEDIA_DIR, "--store",    store.string(), "--script", script.string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (!std::string_view(*e).starts_with("EMBERKIN_TEST_SAVE_")) env.emplace_back(*e);
        env.push_back("EMBERKIN_TEST_SAVE_REPORT_FD=3");
        if (!hold.empty()) {
            env.push_back("EMBERKIN_TEST_SAVE_HOLD=" + hold);
            env.push_back("EMBERKIN_TEST_SAVE_GO=" + go.string());
        }
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
    }
    ~Game() {
        // Never leave a held game waiting for a test that has given up.
        if (!go_.empty()) std::ofstream(go_) << "";
        if (pid_ > 0) exitCode();
        if (read_ >= 0) ::close(read_);
    }
    bool started() const { return pid_ > 0; }

    // Reads up to the line `wanted`; false when the game ended first.
    bool waitFor(const std::string& wanted) {
        std::string line;
        while (nextLine(line))
            if (line == wanted) return true;
        return false;
    }
    int exitCode() {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    bool nextLine(std::string& line) {
        for (;;) {
            if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
                line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return true;
            }
            char chunk[256];
            const ssize_t n = ::read(read_, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            buffer_.append(chunk, std::size_t(n));
        }
    }
    fs::path go_;
    pid_t pid_ = -1;
    int read_ = -1;
    std::string buffer_;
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
        ek::FileStoreProvider provider(store);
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
