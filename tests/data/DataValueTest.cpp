/*
 * Checks the game's progress record: its defaults, its score bounds, and what survives being saved
 * and loaded. The tests plant hand-built store values in a provider, call load() or save(), then
 * compare the record's tables with the expected ones. The record is reached through
 * DataValue::current(), which belongs to the newest living ek::Runtime, so creating a Runtime
 * stands for a restart while the provider keeps its data. A load takes each stored table as a
 * whole or leaves it at its defaults, and a save first merges with what is already stored. Tests
 * on disk use a temporary folder of their own and remove it.
 */
#include "data/DataValue.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "data/SceneNames.h"
#include "engine/Runtime.h"
#include "platform/shell/FileStoreProvider.h"

namespace emberkin {
using ek::KeyValueStore;
using ek::MemoryStoreProvider;
using ek::StoreProvider;
using ek::StoreValue;
using platform::FileStoreProvider;
namespace {

namespace fs = std::filesystem;

// Wraps plain numbers as a store list, one integer value per cell, so row({3, 2, 1}) is a list of
// three. One row is either a stage's ten levels or the five comic flags.
StoreValue row(std::vector<std::int64_t> numbers) {
    StoreValue list = StoreValue::list({});
    for (std::int64_t n : numbers) list.items.push_back(StoreValue::of(n));
    return list;
}

StoreValue rows(std::vector<StoreValue> r) {
    return StoreValue::list(std::move(r));
}

// The vector is filled with count copies of v: repeat of a ten-cell row with count 5 gives the
// five stages by ten levels that the score table needs.
StoreValue repeat(const StoreValue& v, int count) {
    return StoreValue::list(std::vector<StoreValue>(count, v));
}

// A valid saved record that differs from the defaults in every stored table.
StoreValue playedBestScores() {
    // Two cells differ from the default 0: stage 1 level 1 and stage 3 level 10. The first is the
    // one later tests look at to tell a loaded table from a default one.
    StoreValue t = repeat(row(std::vector<std::int64_t>(10, 0)), 5);
    t.items[0].items[0] = StoreValue::of(6543);
    t.items[2].items[9] = StoreValue::of(98);
    return t;
}
StoreValue playedFlameReward() {
    // Starts with five locked stages, gives stage 1 some results, then appends the closing row
    // {10}. That makes six rows; a table without the closing row is refused by load().
    StoreValue t = repeat(row(std::vector<std::int64_t>(10, 9)), 5);
    t.items[0] = row({3, 2, 1, 0, 9, 9, 9, 9, 9, 9});
    t.items.push_back(row({10}));
    return t;
}
StoreValue playedComicReaded() {
    return row({1, 0, 0, 0, 0});
}

// GoogleTest builds a new fixture for each test, so neither the record nor the stored data carries
// over from one test to the next.
class DataValueTest : public testing::Test {
  protected:
    // The map lookup creates an empty store entry on first use and hands out a reference, so a
    // test can plant keys before a load or read them after a save.
    std::map<std::string, StoreValue>& record() { return memory_.records[DataValue::kStoreName]; }

    ek::Runtime runtime_;  // its context holds the record of this test
    MemoryStoreProvider memory_;
};

TEST_F(DataValueTest, FreshInstallOpensOnlyTheFirstLevel) {
    EXPECT_TRUE(DataValue::current()._soundActive);
    EXPECT_TRUE(DataValue::current()._tutorialActive);
    // Compared with the build's own setting, so the test holds whichever way EMBERKIN_DEV_VANTOR
    // is defined.
    EXPECT_EQ(DataValue::current()._devVantor, EMBERKIN_DEV_VANTOR != 0);
    EXPECT_EQ(DataValue::current()._myCurrentStage, 1);
    EXPECT_EQ(DataValue::current()._myCurrentLevel, 1);
    // ASSERT stops the test here on a wrong size; the indexing below, up to row 5, would otherwise
    // read past the end.
    ASSERT_EQ(DataValue::current()._myFlameReward.size(), 6u);
    for (int s = 0; s < 5; ++s) {
        ASSERT_EQ(DataValue::current()._myFlameReward[s].size(), 10u);
        for (int l = 0; l < 10; ++l) {
            // Code 0 marks an open level and 9 a locked one, so stage 1 level 1 is the single 0
            // among the fifty cells.
            EXPECT_EQ(DataValue::current()._myFlameReward[s][l], s == 0 && l == 0 ? 0 : 9)
                << s << l;
            EXPECT_EQ(DataValue::current()._myBestScores[s][l], 0);
        }
    }
    EXPECT_EQ(DataValue::current()._myFlameReward[5], std::vector<int>{10});
    EXPECT_EQ(DataValue::current()._myComingSoon, (DataValue::StageRow{1, 1, 1, 0, 0}));
    EXPECT_EQ(DataValue::current()._myComicReaded, (DataValue::StageRow{0, 0, 0, 0, 0}));
}

TEST_F(DataValueTest, EachRunStartsFromAFreshRecordWithoutTheStore) {
    // Looks up the current record when it is called, so it changes whichever run is newest at that
    // moment.
    auto play = [] {
        DataValue& data = DataValue::current();
        data._soundActive = false;
        data._myCurrentStage = 3;
        data._myBestScores[1][4] = 500;
        data._myFlameReward[1][0] = 0;
        data._myFlameReward.pop_back();
        data._myComicReaded[2] = 1;
    };
    // Two passes are needed: the first leaves a changed record behind, and the second would see
    // those changes if runs shared any state.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ek::Runtime next;  // a new run of the game in the same process
        DataValue& data = DataValue::current();
        // The fixture's runtime is still alive here, so a different address proves that the newer
        // runtime brought its own record.
        EXPECT_NE(&data, &runtime_.context().get<DataValue>());
        EXPECT_TRUE(data._soundActive);
        EXPECT_EQ(data._myCurrentStage, 1);
        EXPECT_EQ(data._myBestScores[1][4], 0);
        EXPECT_EQ(data._myFlameReward[1][0], 9);
        EXPECT_EQ(data._myFlameReward.size(), 6u);
        EXPECT_EQ(data._myComicReaded[2], 0);
        // Comes after the checks, to dirty this run's record just before its runtime is destroyed
        // at the end of the pass.
        play();
    }
    // The run that was current before is as it was.
    EXPECT_EQ(DataValue::current()._myCurrentStage, 1);
}

TEST_F(DataValueTest, ThresholdsAreOrderedFromThreeFlamesToOne) {
    // A typo in the table shows up as a bound out of order for the level's kind.
    for (int s = 1; s <= 3; ++s) {
        for (int l = 1; l <= 10; ++l) {
            const auto& t = DataValue::_myLimitScores[s - 1][l - 1];
            if (DataValue::isTimedLevel(s, l)) {
                // A timed level is better when finished sooner, so its bounds rise: 7000, 8000,
                // 10000 for stage 1 level 1.
                EXPECT_TRUE(t[0] < t[1] && t[1] < t[2]) << "S" << s << "L" << l;
            } else {
                // A scored level is better with more points, so its bounds fall. The last two may
                // be equal, the first two may not.
                EXPECT_TRUE(t[0] > t[1] && t[1] >= t[2]) << "S" << s << "L" << l;
            }
        }
    }
    // Stages 4 and 5 have no bounds yet, and a row of zeros would fail both order checks above, so
    // they are tested apart.
    for (int s = 4; s <= 5; ++s) {
        for (const auto& t : DataValue::_myLimitScores[s - 1]) {
            EXPECT_EQ(t, (std::array<int, 3>{0, 0, 0}));
        }
    }
}

TEST_F(DataValueTest, ThresholdsAndKindsOfSampleLevels) {
    struct Case {
        int stage, level;
        std::array<int, 3> bounds;
        bool timed;
    };
    // Stage and level count from 1 here, as in isTimedLevel(), while the table counts from 0;
    // hence the minus 1 on each index below.
    const Case cases[] = {
        {1, 1, {7000, 8000, 10000}, true},    {1, 7, {100, 60, 0}, false},
        {1, 10, {48, 42, 30}, false},         {2, 3, {100, 60, 30}, false},
        {2, 4, {100, 90, 60}, false},         {2, 6, {90, 50, 10}, false},
        {2, 10, {17000, 20000, 26000}, true}, {3, 1, {100, 80, 60}, false},
        {3, 2, {100, 80, 60}, false},         {3, 8, {21000, 22000, 23000}, true},
        {3, 10, {98, 90, 70}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataValue::_myLimitScores[c.stage - 1][c.level - 1], c.bounds)
            << c.stage << "/" << c.level;
        EXPECT_EQ(DataValue::isTimedLevel(c.stage, c.level), c.timed) << c.stage << "/" << c.level;
    }
    int timed = 0;
    for (int s = 1; s <= 3; ++s) {
        for (int l = 1; l <= 10; ++l) timed += DataValue::isTimedLevel(s, l) ? 1 : 0;
    }
    // Of the 30 levels in stages 1 to 3, 22 are timed. The other eight are exactly the untimed
    // ones in the sample above, so a level of the wrong kind outside the sample changes this
    // count.
    EXPECT_EQ(timed, 22);
    // Numbers outside the table must answer false: stage 4 has no timed levels, stage 0 does not
    // exist, and a stage ends at level 10.
    EXPECT_FALSE(DataValue::isTimedLevel(4, 1));
    EXPECT_FALSE(DataValue::isTimedLevel(0, 1));
    EXPECT_FALSE(DataValue::isTimedLevel(1, 11));
}

TEST_F(DataValueTest, SceneNames) {
    // Both numbers are padded to two digits: 2 and 9 give S02L09, while 10 stays as it is.
    EXPECT_EQ(scenes::level(1, 1), "gameplay.GamePlayS01L01");
    EXPECT_EQ(scenes::level(2, 9), "gameplay.GamePlayS02L09");
    EXPECT_EQ(scenes::level(3, 10), "gameplay.GamePlayS03L10");
    EXPECT_EQ(scenes::level(0, 1), "");
    EXPECT_EQ(scenes::level(1, 0), "");
    EXPECT_EQ(scenes::level(1, 11), "");
    EXPECT_EQ(scenes::level(6, 1), "");
}

TEST_F(DataValueTest, EmptyOrMissingStoreKeepsDefaults) {
    DataValue::current().load(memory_);
    EXPECT_EQ(DataValue::current()._myFlameReward, DataValue::defaultFlameReward());

    memory_.failOpen = true;
    // A valid flag is planted although the store refuses to open; reading 1 afterwards would mean
    // that load() had gone around the failed open.
    record()["myComicReaded"] = playedComicReaded();
    DataValue::current().load(memory_);
    EXPECT_EQ(DataValue::current()._myComicReaded[0], 0);
    EXPECT_FALSE(DataValue::current().save(memory_));

    // Opening has to work again first, otherwise save() would fail at the open and the failing
    // flush would not be reached.
    memory_.failOpen = false;
    memory_.failFlush = true;
    EXPECT_FALSE(DataValue::current().save(memory_));
}

TEST_F(DataValueTest, StoreWithOnlyComicFlagsRestoresJustThose) {
    record()["myComicReaded"] = row({1, 1, 0, 0, 0});
    DataValue::current().load(memory_);
    EXPECT_EQ(DataValue::current()._myComicReaded, (DataValue::StageRow{1, 1, 0, 0, 0}));
    EXPECT_EQ(DataValue::current()._myBestScores, DataValue::defaultBestScores());
    EXPECT_EQ(DataValue::current()._myFlameReward, DataValue::defaultFlameReward());
}

// Changes the three stored tables and also the sound, tutorial and current level fields, which are
// not stored. The restart check needs both: the tables must come back and the other fields must
// not.
void playSomeLevels() {
    DataValue::current()._myBestScores[0][0] = 6543;
    DataValue::current()._myBestScores[2][9] = 98;
    DataValue::current()._myFlameReward[0] = {3, 2, 1, 0, 9, 9, 9, 9, 9, 9};
    DataValue::current()._myFlameReward[1][0] = 0;
    DataValue::current()._myComicReaded = {1, 1, 0, 0, 0};
    DataValue::current()._soundActive = false;
    DataValue::current()._tutorialActive = false;
    DataValue::current()._myCurrentStage = 2;
    DataValue::current()._myCurrentLevel = 7;
}

// Saves, "restarts" the game and loads again through the given provider.
void expectProgressSurvivesARestart(StoreProvider& provider) {
    playSomeLevels();
    // Copies, not references: current() names another record once the new runtime exists.
    const auto best = DataValue::current()._myBestScores;
    const auto codes = DataValue::current()._myFlameReward;
    const auto comics = DataValue::current()._myComicReaded;
    // Inside a helper, a failed ASSERT returns from the helper alone; the calling test goes on
    // with its own checks.
    ASSERT_TRUE(DataValue::current().save(provider));

    ek::Runtime restarted;  // from here on, the record of a new run
    DataValue::current().load(provider);
    EXPECT_EQ(DataValue::current()._myBestScores, best);
    EXPECT_EQ(DataValue::current()._myFlameReward, codes);
    EXPECT_EQ(DataValue::current()._myComicReaded, comics);
    // These fields were changed before the save, so finding their defaults here shows that they
    // last for one run only.
    EXPECT_TRUE(DataValue::current()._soundActive);
    EXPECT_TRUE(DataValue::current()._tutorialActive);
    EXPECT_EQ(DataValue::current()._myCurrentStage, 1);
    EXPECT_EQ(DataValue::current()._myCurrentLevel, 1);
}

TEST_F(DataValueTest, ProgressSurvivesARestartInMemory) {
    expectProgressSurvivesARestart(memory_);
    // One save flushes once, and the load after it adds no flush.
    EXPECT_EQ(memory_.flushCount, 1);
    // Nothing but the three progress tables is stored.
    std::vector<std::string> keys;
    // A std::map is walked in key order, which is why the expected names are alphabetical and not
    // in the order of saving.
    for (const auto& [k, v] : record()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"myBestScores", "myComicReaded", "myFlameReward"}));
}

TEST_F(DataValueTest, ProgressSurvivesARestartOnDisk) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder; removing it first clears what an aborted run may have left.
    const fs::path folder =
        fs::temp_directory_path() / ("emberkin-datavalue-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    {
        FileStoreProvider before(folder);
        playSomeLevels();
        ASSERT_TRUE(DataValue::current().save(before));
    }
    // The first provider is gone by now, so this one has to work from the file on disk. The helper
    // then saves equal progress over it, which a merge leaves unchanged.
    FileStoreProvider after(folder);
    expectProgressSurvivesARestart(after);
    EXPECT_TRUE(fs::exists(folder / "Solvane-Emberkin-Android.json"));
    fs::remove_all(folder);
}

TEST_F(DataValueTest, WronglyShapedValueIsIgnoredForItsKeyOnly) {
    struct Case {
        const char* name;
        const char* key;
        std::function<StoreValue()> make;
    };
    // Takes the valid table by value, spoils that copy and returns it, so each case differs from a
    // good table in one place.
    auto with = [](StoreValue base, const std::function<void(StoreValue&)>& change) {
        change(base);
        return base;
    };
    const std::vector<Case> cases = {
        {"best: a number", "myBestScores", [] { return StoreValue::of(5); }},
        {"best: four stages", "myBestScores",
         [&] { return with(playedBestScores(), [](StoreValue& t) { t.items.pop_back(); }); }},
        {"best: a short row", "myBestScores",
         [&] {
             return with(playedBestScores(), [](StoreValue& t) { t.items[3].items.pop_back(); });
         }},
        {"best: a list in a cell", "myBestScores",
         [&] {
             return with(playedBestScores(), [](StoreValue& t) { t.items[1].items[2] = row({1}); });
         }},
        {"best: negative", "myBestScores",
         [&] {
             return with(playedBestScores(),
                         [](StoreValue& t) { t.items[0].items[1] = StoreValue::of(-1); });
         }},
        {"best: beyond int", "myBestScores",
         [&] {
             // 1LL << 40 is 1099511627776, which fits the store's 64-bit number but not a 32-bit
             // int. Cut down to 32 bits it would become 0 and pass for a valid result.
             return with(playedBestScores(),
                         [](StoreValue& t) { t.items[0].items[1] = StoreValue::of(1LL << 40); });
         }},
        {"flames: no sentinel", "myFlameReward",
         [&] { return with(playedFlameReward(), [](StoreValue& t) { t.items.pop_back(); }); }},
        {"flames: sentinel 9", "myFlameReward",
         [&] { return with(playedFlameReward(), [](StoreValue& t) { t.items[5] = row({9}); }); }},
        {"flames: long sentinel", "myFlameReward",
         [&] {
             return with(playedFlameReward(), [](StoreValue& t) { t.items[5] = row({10, 10}); });
         }},
        {"flames: code 4", "myFlameReward",
         [&] {
             // The codes accepted for a level are 0 to 3 and 9; 4 lies just past the highest flame
             // count.
             return with(playedFlameReward(),
                         [](StoreValue& t) { t.items[2].items[5] = StoreValue::of(4); });
         }},
        {"flames: code 10 in a stage", "myFlameReward",
         [&] {
             // 10 is right in the closing row alone, so the check of a cell depends on which row
             // it is in.
             return with(playedFlameReward(),
                         [](StoreValue& t) { t.items[4].items[9] = StoreValue::of(10); });
         }},
        {"flames: code -1", "myFlameReward",
         [&] {
             return with(playedFlameReward(),
                         [](StoreValue& t) { t.items[0].items[0] = StoreValue::of(-1); });
         }},
        {"flames: eleven levels", "myFlameReward",
         [&] {
             return with(playedFlameReward(),
                         [](StoreValue& t) { t.items[0].items.push_back(StoreValue::of(9)); });
         }},
        {"flames: seven rows", "myFlameReward",
         [&] {
             return with(playedFlameReward(), [](StoreValue& t) { t.items.push_back(row({10})); });
         }},
        {"comics: flat number", "myComicReaded", [] { return StoreValue::of(1); }},
        {"comics: six stages", "myComicReaded",
         [] {
             return row({1, 0, 0, 0, 0, 0});
         }},
        {"comics: flag 2", "myComicReaded",
         [] {
             return row({2, 0, 0, 0, 0});
         }},
        {"comics: nested", "myComicReaded",
         [] {
             // Five entries, the right number for the flags, but each is a list instead of a
             // number.
             return rows({row({1}), row({0}), row({0}), row({0}), row({0})});
         }},
        {"comics: empty", "myComicReaded", [] { return StoreValue::list({}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the fixture's runtime, so tables loaded by the previous case must be
        // wiped, or they could pass for the result of this one.
        DataValue::current() = DataValue();
        memory_.records.clear();
        record()["myBestScores"] = playedBestScores();
        record()["myFlameReward"] = playedFlameReward();
        record()["myComicReaded"] = playedComicReaded();
        // Must follow the three valid tables, as it overwrites one of them with the spoiled value.
        record()[c.key] = c.make();

        DataValue::current().load(memory_);
        const std::string key = c.key;
        if (key == "myBestScores") {
            EXPECT_EQ(DataValue::current()._myBestScores, DataValue::defaultBestScores());
        } else {
            // The default here is 0, so 6543 proves that a good table still loads beside a refused
            // one. The two checks below do the same for the other keys.
            EXPECT_EQ(DataValue::current()._myBestScores[0][0], 6543);
        }
        if (key == "myFlameReward") {
            EXPECT_EQ(DataValue::current()._myFlameReward, DataValue::defaultFlameReward());
        } else {
            EXPECT_EQ(DataValue::current()._myFlameReward[0][0], 3);
        }
        if (key == "myComicReaded") {
            EXPECT_EQ(DataValue::current()._myComicReaded[0], 0);
        } else {
            EXPECT_EQ(DataValue::current()._myComicReaded[0], 1);
        }
    }
}

TEST_F(DataValueTest, DamagedSaveFileStartsFreshAndIsKept) {
    const fs::path folder =
        fs::temp_directory_path() / ("emberkin-datavalue-damaged-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The text breaks off inside a nested list, so it cannot be parsed. The writing stream closes
    // at the end of its own block, before the provider opens the file.
    const fs::path file = folder / "Solvane-Emberkin-Android.json";
    { std::ofstream(file) << "{\"myBestScores\": [[1, 2"; }

    FileStoreProvider provider(folder);
    DataValue::current().load(provider);
    EXPECT_EQ(DataValue::current()._myFlameReward, DataValue::defaultFlameReward());
    EXPECT_TRUE(fs::exists(folder / "Solvane-Emberkin-Android.json.corrupt"));
    // Saving has to work after the damage, and the copy set aside by the load must outlast the new
    // file.
    EXPECT_TRUE(DataValue::current().save(provider));
    EXPECT_TRUE(fs::exists(folder / "Solvane-Emberkin-Android.json.corrupt"));
    fs::remove_all(folder);
}

// Another copy of the game saved since this one loaded: a save keeps the
// better of what is stored and what this copy holds, and this copy then
// shows the merge.
TEST_F(DataValueTest, ASaveMergesWhatAnotherCopySavedMeanwhile) {
    struct Case {
        const char* what;
        int stage, level;
        int ours, stored, merged;  // best results
    };
    // On a timed level the lower time wins, except that 0 means no result yet: 0 and 1034 give
    // 1034, not 0. On a scored level the higher number wins, so 60 and 100 give 100.
    const Case bests[] = {
        {"timed, none yet here", 1, 1, 0, 1034, 1034},
        {"timed, stored faster", 1, 1, 4034, 1034, 1034},
        {"timed, ours faster", 1, 1, 1034, 4034, 1034},
        {"timed, none stored", 1, 1, 5000, 0, 5000},
        {"timed, stage 3", 3, 9, 1500, 900, 900},
        {"scored, stored higher", 1, 7, 60, 100, 100},
        {"scored, ours higher", 1, 7, 100, 60, 100},
        {"scored, none yet here", 3, 10, 0, 98, 98},
        {"scored, stage 2", 2, 6, 95, 40, 95},
    };
    for (const Case& c : bests) {
        SCOPED_TRACE(c.what);
        // A runtime and a store for each case, so no merged result leaks into the next one.
        ek::Runtime run;
        MemoryStoreProvider memory;
        DataValue::LevelTable stored{};
        stored[c.stage - 1][c.level - 1] = c.stored;
        StoreValue table = StoreValue::list({});
        for (const auto& r : stored)
            table.items.push_back(row(std::vector<std::int64_t>(r.begin(), r.end())));
        memory.records[DataValue::kStoreName][DataValue::kBestScoresKey] = table;
        // There is no load() in this case, so the stored result can reach the record only through
        // the merge inside save().
        DataValue::current()._myBestScores[c.stage - 1][c.level - 1] = c.ours;
        ASSERT_TRUE(DataValue::current().save(memory));
        EXPECT_EQ(DataValue::current()._myBestScores[c.stage - 1][c.level - 1], c.merged);
        // The merge must end up in both places: in the record, checked above, and in the store,
        // checked here.
        const StoreValue& written =
            memory.records[DataValue::kStoreName][DataValue::kBestScoresKey];
        EXPECT_EQ(written.items[c.stage - 1].items[c.level - 1], StoreValue::of(c.merged));
    }

    struct CodeCase {
        int ours, stored, merged;  // flame codes: 9 locked, 0 open, 1 to 3 flames
    };
    // From worst to best the codes run 9, 0, 1, 2, 3. Neither a plain maximum nor a minimum would
    // do: 9 and 0 must give 0, while 0 and 2 must give 2. Most pairs appear both ways round, as
    // the order must not matter.
    const CodeCase codes[] = {{9, 0, 0}, {0, 9, 0}, {9, 2, 2}, {2, 9, 2}, {0, 2, 2}, {2, 0, 2},
                              {3, 1, 3}, {1, 3, 3}, {0, 0, 0}, {9, 9, 9}, {9, 3, 3}, {1, 2, 2}};
    for (const CodeCase& c : codes) {
        SCOPED_TRACE(std::to_string(c.ours) + " and " + std::to_string(c.stored));
        ek::Runtime run;
        MemoryStoreProvider memory;
        StoreValue table = playedFlameReward();
        table.items[1].items[4] = StoreValue::of(c.stored);
        memory.records[DataValue::kStoreName][DataValue::kFlameRewardKey] = table;
        // The rest of this copy's table stays at its defaults, so stage 1 merges cell by cell with
        // the stored row: 0 with 3 gives 3, 9 with 2 gives 2, and 9 with 0 gives 0.
        DataValue::current()._myFlameReward[1][4] = c.ours;
        ASSERT_TRUE(DataValue::current().save(memory));
        EXPECT_EQ(DataValue::current()._myFlameReward[1][4], c.merged);
        // The other copy's own progress comes along: its stage 1 codes.
        EXPECT_EQ(DataValue::current()._myFlameReward[0],
                  (std::vector<int>{3, 2, 1, 0, 9, 9, 9, 9, 9, 9}));
        // The closing row takes no part in the ranking of codes and must come out as it was.
        EXPECT_EQ(DataValue::current()._myFlameReward[5], std::vector<int>{10});
        const StoreValue& written =
            memory.records[DataValue::kStoreName][DataValue::kFlameRewardKey];
        EXPECT_EQ(written.items[1].items[4], StoreValue::of(c.merged));
    }

    {
        SCOPED_TRACE("comic flags");
        ek::Runtime run;
        MemoryStoreProvider memory;
        // Flags merge as a logical or: a comic read in either copy counts as read, so {0, 1} and
        // {1, 0} become {1, 1}.
        memory.records[DataValue::kStoreName][DataValue::kComicReadedKey] = row({0, 1, 0, 0, 0});
        DataValue::current()._myComicReaded = {1, 0, 0, 0, 0};
        ASSERT_TRUE(DataValue::current().save(memory));
        EXPECT_EQ(DataValue::current()._myComicReaded, (DataValue::StageRow{1, 1, 0, 0, 0}));
        EXPECT_EQ(memory.records[DataValue::kStoreName][DataValue::kComicReadedKey],
                  row({1, 1, 0, 0, 0}));
    }
}

TEST_F(DataValueTest, AStoredTableOfTheWrongShapeIsKeptAsideWhenASaveReplacesIt) {
    const fs::path folder =
        fs::temp_directory_path() / ("emberkin-datavalue-merge-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    FileStoreProvider provider(folder);
    // Loads while the folder is still empty, so this copy holds defaults and knows nothing of the
    // file written next.
    DataValue::current().load(provider);
    // Written by something else after the load: good best results, a flame
    // table with a closing row the game never writes.
    const std::string record =
        "{\"myBestScores\": [[6000,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0],"
        "[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0]],"
        " \"myFlameReward\": [[3,9,9,9,9,9,9,9,9,9],[9,9,9,9,9,9,9,9,9,9],"
        "[9,9,9,9,9,9,9,9,9,9],[9,9,9,9,9,9,9,9,9,9],[9,9,9,9,9,9,9,9,9,9],[10,10]]}";
    // The unnamed stream closes at the end of this statement, so the whole text is in the file
    // before save() reads it.
    std::ofstream(folder / "Solvane-Emberkin-Android.json", std::ios::trunc) << record;
    ASSERT_TRUE(DataValue::current().save(provider));
    std::ifstream kept(folder / "Solvane-Emberkin-Android.json.rejected");
    // The copy set aside is the entire previous file, byte for byte, including the score table
    // that was accepted.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), record);
    // The good table is merged, 6000 against none here, although its neighbour is refused. The 3
    // flames in that refused table are not taken over, so the codes stay at their defaults.
    EXPECT_EQ(DataValue::current()._myBestScores[0][0], 6000);
    EXPECT_EQ(DataValue::current()._myFlameReward, DataValue::defaultFlameReward());
    fs::remove_all(folder);
}

TEST_F(DataValueTest, AFailedOpenOrSaveGivesTheProvidersReason) {
    std::string failure;
    memory_.failOpen = true;
    DataValue::current().load(memory_, &failure);
    EXPECT_EQ(failure, "the store cannot be opened");
    // Cleared before each further call, so that a reason left by the call before cannot satisfy
    // the next check.
    failure.clear();
    EXPECT_FALSE(DataValue::current().save(memory_, &failure));
    EXPECT_EQ(failure, "the store cannot be opened");
    // With opening allowed again the save gets as far as the flush, which has a reason text of its
    // own.
    memory_.failOpen = false;
    memory_.failFlush = true;
    failure.clear();
    EXPECT_FALSE(DataValue::current().save(memory_, &failure));
    EXPECT_EQ(failure, "the store cannot be written");
}

}  // namespace
}  // namespace emberkin
