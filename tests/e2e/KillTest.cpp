// The saved progress survives the game being killed at any moment: the real
// program plays the first level again and again, each run faster, so that it
// saves a different record many times, and is killed with SIGKILL at random
// moments. After every kill the store must open, parse, load in the game, and
// hold one of the records that the uninterrupted run wrote, in order: the one
// before or the one after the save that was cut short.
//
// EMBERKIN_KILL_TRIALS=N runs N trials instead of 500.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "data/DataValue.h"
#include "platform/FileStoreProvider.h"

extern char** environ;

namespace emberkin::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 9;  // completed runs of level 1, each faster than the last

int trialCount() {
    const char* v = std::getenv("EMBERKIN_KILL_TRIALS");
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : 500;
}

// Welcome, Play, stage 1 (its comic flag is saved), the comic, the level list,
// then level 1 played kRuns times through Restart, each run slower by a wait
// before its last egg, the wait shrinking so that every run sets a new best.
// `savesWanted` cuts the script short once that many saves have been made.
std::string script(int savesWanted) {
    std::ostringstream s;
    s << "wait 1000\ntap Button_Play_0001\nframes 80\ntap Icon_Level_01\nframes 90\n";
    if (savesWanted == 1) return s.str() + "quit\n";
    for (int i = 0; i < 4; ++i) s << "tap 640 360\nframes 30\n";
    s << "tap Button_Next_0001\nframes 100\ntap Icon_S01L01\n";
    for (int run = 0; run < kRuns; ++run) {
        s << "frames 30\ntap Button_Close_0001\nframes 3\n";
        for (int egg = 0; egg < 31; ++egg) s << "tap Egg_*\n";
        s << "wait " << 4500 - 500 * run << "\ntap Egg_*\nframes 100\n";
        if (savesWanted == run + 2) return s.str() + "quit\n";
        s << "tap Button_Restart_0001\n";
    }
    return s.str() + "quit\n";
}

std::string storeFileName() {
    return std::string(DataValue::kStoreName) + ".json";
}

std::optional<std::string> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts the game on `scriptFile` and `storeDir`; -1 when it could not start.
pid_t launch(const fs::path& scriptFile, const fs::path& storeDir) {
    std::vector<std::string> args = {
        EMBERKIN_TEST_BINARY,    "--headless", "--seed",          "1",        "--media",
        EMBERKIN_TEST_MEDIA_DIR, "--store",    storeDir.string(), "--script", scriptFile.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// What the game's loader makes of the store in `dir`, as the record's text.
struct Loaded {
    bool ok = false;
    std::string record;  // the three tables after DataValue::load
    std::string error;
};

std::string dataValueText() {
    nlohmann::json j;
    j["best"] = DataValue::_myBestScores;
    j["flames"] = DataValue::_myFlameReward;
    j["comics"] = DataValue::_myComicReaded;
    return j.dump();
}

std::mutex loaderMutex;  // DataValue is one global record

Loaded loadStore(const fs::path& dir) {
    Loaded out;
    const fs::path file = dir / storeFileName();
    if (fs::exists(file)) {
        auto text = readFile(file);
        if (!text) {
            out.error = "unreadable file";
            return out;
        }
        auto parsed = nlohmann::json::parse(*text, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            out.error = "not JSON: " + *text;
            return out;
        }
        if (!ek::decodeStoreRecord(*text)) {
            out.error = "not a store record: " + *text;
            return out;
        }
    }
    std::lock_guard<std::mutex> lock(loaderMutex);
    DataValue::resetToDefaults();
    ek::FileStoreProvider provider(dir);
    DataValue::load(provider);
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".corrupt") != std::string::npos) {
            out.error = "the loader moved the record aside";
            return out;
        }
    out.record = dataValueText();
    DataValue::resetToDefaults();
    out.ok = true;
    return out;
}

class KillTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("emberkin_kill_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir_);
    }
    fs::path writeScript(const std::string& name, const std::string& text) {
        fs::path p = dir_ / name;
        std::ofstream(p) << text;
        return p;
    }
    fs::path dir_;
};

TEST_F(KillTest, AKilledGameLeavesTheRecordBeforeOrAfterTheSave) {
    // The records in the order the uninterrupted run writes them: nothing
    // yet, the comic flag, then one per run of level 1.
    std::vector<std::string> records;
    std::vector<std::string> files{""};  // the bytes on disk after each save
    {
        const Loaded none = loadStore(dir_ / "empty");
        ASSERT_TRUE(none.ok) << none.error;
        records.push_back(none.record);
    }
    for (int saves = 1; saves <= kRuns + 1; ++saves) {
        const fs::path store = dir_ / ("reference" + std::to_string(saves));
        const fs::path file =
            writeScript("reference" + std::to_string(saves) + ".txt", script(saves));
        const pid_t pid = launch(file, store);
        ASSERT_GT(pid, 0);
        const int status = waitFor(pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "reference run " << saves;
        const Loaded r = loadStore(store);
        ASSERT_TRUE(r.ok) << r.error;
        ASSERT_NE(r.record, records.back()) << "save " << saves << " changed nothing";
        records.push_back(r.record);
        files.push_back(readFile(store / storeFileName()).value_or(""));
    }
    ASSERT_EQ(records.size(), std::size_t(kRuns + 2));

    const fs::path full = writeScript("full.txt", script(kRuns + 2));
    const int trials = trialCount();
    const unsigned workers = std::max(2u, std::min(16u, std::thread::hardware_concurrency()));
    // How long a whole run, and the start-up up to the first save, take with
    // as many runs side by side as the trials will have: most kills fall
    // between the first save and the end, some during the start-up.
    const fs::path first = writeScript("first.txt", script(1));
    auto timeRuns = [&](const fs::path& scriptFile, const std::string& prefix) {
        std::vector<double> seconds(workers, 0);
        std::vector<std::thread> runs;
        for (unsigned w = 0; w < workers; ++w)
            runs.emplace_back([&, w] {
                const auto t0 = Clock::now();
                const pid_t pid = launch(scriptFile, dir_ / (prefix + std::to_string(w)));
                if (pid > 0) waitFor(pid);
                seconds[w] = std::chrono::duration<double>(Clock::now() - t0).count();
            });
        for (auto& t : runs) t.join();
        std::sort(seconds.begin(), seconds.end());
        return seconds;
    };
    const double startSeconds = timeRuns(first, "start").front();
    const double fullSeconds = timeRuns(full, "calibration").back();
    for (unsigned w = 0; w < workers; ++w) {
        const Loaded r = loadStore(dir_ / ("calibration" + std::to_string(w)));
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.record, records.back()) << "an uninterrupted run ends with the last record";
    }
    const double gapSeconds = (fullSeconds - startSeconds) / double(records.size() - 1);
    RecordProperty("start_seconds", std::to_string(startSeconds));
    RecordProperty("run_seconds", std::to_string(fullSeconds));

    std::atomic<int> next{0}, killedMidway{0};
    std::vector<int> landed(records.size(), 0);
    std::mutex report;
    std::vector<std::string> failures;
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w) {
        pool.emplace_back([&, w] {
            std::mt19937_64 rng(0x5eed + w);
            // Each trial picks a save and kills at a random moment between it
            // and about the next one, so the kills fall all over the run
            // whatever the machine's load.
            std::uniform_int_distribution<std::size_t> pickSave(0, records.size() - 1);
            std::uniform_real_distribution<double> early(0, startSeconds);
            std::uniform_real_distribution<double> between(0, gapSeconds);
            for (int t; (t = next++) < trials;) {
                const fs::path store = dir_ / ("trial" + std::to_string(t));
                const pid_t pid = launch(full, store);
                if (pid <= 0) {
                    std::lock_guard<std::mutex> lock(report);
                    failures.push_back("trial " + std::to_string(t) + ": could not start");
                    continue;
                }
                const std::size_t after = pickSave(rng);
                if (after == 0) {
                    std::this_thread::sleep_for(std::chrono::duration<double>(early(rng)));
                } else {
                    const fs::path file = store / storeFileName();
                    for (int polls = 0; polls < 20000; ++polls) {
                        auto text = readFile(file);
                        auto at = text ? std::find(files.begin(), files.end(), *text) : files.end();
                        if (at != files.end() && std::size_t(at - files.begin()) >= after) break;
                        siginfo_t info{};
                        if (::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                            info.si_pid == pid)
                            break;  // already ended by itself
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    }
                    std::this_thread::sleep_for(std::chrono::duration<double>(between(rng)));
                }
                ::kill(pid, SIGKILL);
                const int status = waitFor(pid);
                if (WIFSIGNALED(status)) ++killedMidway;
                const Loaded r = loadStore(store);
                std::lock_guard<std::mutex> lock(report);
                if (!r.ok) {
                    failures.push_back("trial " + std::to_string(t) + ": " + r.error);
                } else {
                    auto at = std::find(records.begin(), records.end(), r.record);
                    if (at == records.end())
                        failures.push_back("trial " + std::to_string(t) + ": unknown record " +
                                           r.record);
                    else
                        ++landed[std::size_t(at - records.begin())];
                }
                if (failures.empty()) fs::remove_all(store);
            }
        });
    }
    for (auto& t : pool) t.join();
    for (const auto& f : failures) ADD_FAILURE() << f;
    // The kills fell all over the run, not only before the first save.
    EXPECT_GT(killedMidway.load(), trials / 2);
    int reached = 0;
    for (int n : landed) reached += n > 0;
    EXPECT_GE(reached, int(records.size()) / 2);
    std::ostringstream spread;
    for (int n : landed) spread << n << ' ';
    RecordProperty("records_after_kills", spread.str());
}

}  // namespace
}  // namespace emberkin::test
