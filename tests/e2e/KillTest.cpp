// The saved progress survives the game being killed at any moment: the real
// program plays the first level again and again, each run faster, so that it
// saves a different record many times, and is killed with SIGKILL inside its
// saves: held by the game at each step of each save (it reports them on a
// pipe), or at a random moment after a save began. After every kill the store
// must open, parse and load in the game, hold exactly the record before or
// after the save that was cut short, and the clean start must leave no
// temporary file behind.
//
// EMBERKIN_KILL_TRIALS=N runs N trials instead of 500.
#include <gtest/gtest.h>
#include <signal.h>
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
#include "platform/shell/FileStoreProvider.h"
#include "support/GameProcess.h"

namespace emberkin::test {
namespace {

namespace fs = std::filesystem;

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

// Starts the game on `scriptFile` and `storeDir`, its store reporting each
// step of every save on `report` and holding the game at `stop` ("FLUSH
// STEP", see HeadlessDriver.cpp) when given; -1 when it could not start.
pid_t launch(const fs::path& scriptFile, const fs::path& storeDir, int report = -1,
             const std::string& stop = "") {
    std::vector<std::string> env;
    if (!stop.empty()) env.push_back("EMBERKIN_TEST_SAVE_STOP=" + stop);
    return launchGame(scriptFile, storeDir, report, env);
}

// The game's save reports, read line by line from the pipe.
class SaveReports : public ReportPipe {
  public:
    // Reads until the line "FLUSH STEP"; false when the game ended first.
    bool waitFor(int flush, int step) {
        return ReportPipe::waitFor(std::to_string(flush) + " " + std::to_string(step));
    }
};

int waitFor(pid_t pid) {
    return waitForGame(pid);
}

// What the game's loader makes of the store in `dir`, as the record's text.
struct Loaded {
    bool ok = false;
    std::string record;  // the three tables after DataValue::load
    std::string error;
};

std::string dataValueText(const DataValue& data) {
    nlohmann::json j;
    j["best"] = data._myBestScores;
    j["flames"] = data._myFlameReward;
    j["comics"] = data._myComicReaded;
    return j.dump();
}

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
        if (!platform::decodeStoreRecord(*text)) {
            out.error = "not a store record: " + *text;
            return out;
        }
    }
    // A record of its own, as a fresh start of the game makes it.
    DataValue data;
    platform::FileStoreProvider provider(dir);
    data.load(provider);
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".corrupt") != std::string::npos ||
            e.path().filename().string().find(".rejected") != std::string::npos) {
            out.error = "the loader moved the record aside";
            return out;
        }
    out.record = dataValueText(data);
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

// The steps of a save as the game reports them (FileStoreProvider::WriteStep,
// then the end of a save that succeeded). The record is replaced by the
// rename of step kReplace: held before it, the old record is on disk; held
// after it, the new one.
constexpr int kCreateTemp = 0, kReplace = 4, kSaved = 6;

std::vector<std::string> temporaries(const fs::path& dir) {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().filename().string().find(".tmp.") != std::string::npos)
            found.push_back(e.path().filename().string());
    return found;
}

// One way of killing the game: held at step `step` of save `flush` (known
// record), or at a random moment after save `flush` began (`step` < 0; the
// game is held at the start of the next save, so that the record is that of
// save `flush` or the one before). Save 0 is the start-up.
struct Aim {
    int flush;
    int step;
};

TEST_F(KillTest, AKilledGameLeavesTheRecordBeforeOrAfterTheSave) {
    const fs::path full = writeScript("full.txt", script(kRuns + 2));
    // How many saves an uninterrupted run makes, and that it ends with the
    // record of its last save.
    int saves = 0;
    {
        SaveReports reports;
        const pid_t pid = launch(full, dir_ / "uninterrupted", reports.writeEnd());
        ASSERT_GT(pid, 0);
        reports.closeWriteEnd();
        for (const std::string& line : reports.rest())
            if (line.ends_with(" " + std::to_string(kSaved))) ++saves;
        const int status = waitFor(pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The comic flag, then one best result per run of level 1.
    ASSERT_EQ(saves, kRuns + 1);

    // records[k]: the record on disk once save k has ended.
    std::vector<std::string> records;
    {
        const Loaded none = loadStore(dir_ / "empty");
        ASSERT_TRUE(none.ok) << none.error;
        records.push_back(none.record);
    }
    for (int k = 1; k <= saves; ++k) {
        const fs::path store = dir_ / ("reference" + std::to_string(k));
        SaveReports reports;
        const pid_t pid = launch(full, store, reports.writeEnd(),
                                 std::to_string(k) + " " + std::to_string(kSaved));
        ASSERT_GT(pid, 0);
        reports.closeWriteEnd();
        ASSERT_TRUE(reports.waitFor(k, kSaved)) << "save " << k;
        ::kill(pid, SIGKILL);
        waitFor(pid);
        const Loaded r = loadStore(store);
        ASSERT_TRUE(r.ok) << r.error;
        ASSERT_NE(r.record, records.back()) << "save " << k << " changed nothing";
        records.push_back(r.record);
    }
    {
        const Loaded last = loadStore(dir_ / "uninterrupted");
        ASSERT_TRUE(last.ok) << last.error;
        EXPECT_EQ(last.record, records.back()) << "an uninterrupted run ends with the last record";
    }

    // Every step of every save, a random moment inside every save, and the
    // start-up; the trials go round them.
    std::vector<Aim> aims{{0, -1}};
    for (int k = 1; k <= saves; ++k) {
        aims.push_back({k, -1});
        for (int step = kCreateTemp; step <= kSaved; ++step) aims.push_back({k, step});
    }
    const int trials = trialCount();
    const unsigned workers = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));

    std::atomic<int> next{0};
    std::vector<int> landed(records.size(), 0);
    std::mutex report;
    std::vector<std::string> failures;
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w) {
        pool.emplace_back([&, w] {
            std::mt19937_64 rng(0x5eed + w);
            auto fail = [&](int t, const std::string& what) {
                std::lock_guard<std::mutex> lock(report);
                failures.push_back("trial " + std::to_string(t) + ": " + what);
            };
            for (int t; (t = next++) < trials;) {
                const Aim aim = aims[std::size_t(t) % aims.size()];
                const bool held = aim.step >= 0;
                // A random kill is bounded by the next save, where the game is held.
                const int stopFlush = held ? aim.flush : aim.flush + 1;
                const int stopStep = held ? aim.step : kCreateTemp;
                const bool stops = stopFlush <= saves;
                const fs::path store = dir_ / ("trial" + std::to_string(t));
                SaveReports reports;
                const pid_t pid =
                    launch(full, store, reports.writeEnd(),
                           stops ? std::to_string(stopFlush) + " " + std::to_string(stopStep) : "");
                if (pid <= 0) {
                    fail(t, "could not start");
                    continue;
                }
                reports.closeWriteEnd();
                bool reachedAim = true;
                if (held) {
                    reachedAim = reports.waitFor(aim.flush, aim.step);
                } else if (aim.flush == 0) {
                    // Somewhere in the start-up, before the first save.
                    std::uniform_int_distribution<int> us(0, 300'000);
                    std::this_thread::sleep_for(std::chrono::microseconds(us(rng)));
                } else {
                    reachedAim = reports.waitFor(aim.flush, kCreateTemp);
                    std::uniform_int_distribution<int> us(0, 3'000);
                    std::this_thread::sleep_for(std::chrono::microseconds(us(rng)));
                }
                ::kill(pid, SIGKILL);
                const int status = waitFor(pid);
                const std::string where =
                    "save " + std::to_string(aim.flush) + " step " + std::to_string(aim.step);
                if (!reachedAim) {
                    fail(t, "the game ended before " + where);
                    continue;
                }
                // Only a random kill after the last save may find the game ended.
                if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) &&
                    !(!stops && WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
                    fail(t, "the game was not killed at " + where);
                    continue;
                }
                const bool tempBefore = !temporaries(store).empty();
                if (held && aim.step > kCreateTemp && aim.step <= kReplace && !tempBefore)
                    fail(t, "no temporary file while held at " + where);
                const Loaded r = loadStore(store);
                if (!r.ok) {
                    fail(t, r.error);
                    continue;
                }
                const auto left = temporaries(store);
                if (!left.empty()) fail(t, "temporary file left after a clean start: " + left[0]);
                // Exactly the record before or after the save that was cut short.
                std::vector<std::size_t> allowed;
                if (held)
                    allowed = {std::size_t(aim.step <= kReplace ? aim.flush - 1 : aim.flush)};
                else if (aim.flush == 0)
                    allowed = {0};
                else
                    allowed = {std::size_t(aim.flush - 1), std::size_t(aim.flush)};
                auto at = std::find(records.begin(), records.end(), r.record);
                const std::size_t index = std::size_t(at - records.begin());
                if (at == records.end() ||
                    std::find(allowed.begin(), allowed.end(), index) == allowed.end()) {
                    fail(t, "killed at " + where + ": " +
                                (at == records.end()
                                     ? "unknown record "
                                     : "record of save " + std::to_string(index) + " ") +
                                r.record);
                    continue;
                }
                {
                    std::lock_guard<std::mutex> lock(report);
                    ++landed[index];
                }
                std::error_code ec;
                fs::remove_all(store, ec);
            }
        });
    }
    for (auto& t : pool) t.join();
    for (const auto& f : failures) ADD_FAILURE() << f;
    std::ostringstream spread;
    for (int n : landed) spread << n << ' ';
    RecordProperty("records_after_kills", spread.str());
}

}  // namespace
}  // namespace emberkin::test
