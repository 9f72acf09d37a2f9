/*
 * Runs the saved-progress store against real folders and checks three things: the values a store
 * returns, the exact bytes on disk and the names left in the folder. Most tests write a record
 * first, then open it through a provider, change values and flush, with failures either injected
 * through `failAt` or made real with permissions, links and locks. Checks that depend on
 * permissions run in a forked child when the tests run as root, and come back as exit codes. The
 * codec tests at the end work on text alone and need no folder.
 */
#include "platform/shell/FileStoreProvider.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/DataValue.h"

namespace emberkin::platform {
namespace {

using ek::KeyValueStore;
using ek::StoreValue;

namespace fs = std::filesystem;

using Record = std::map<std::string, StoreValue>;

// A list of plain integers; row({}) is the empty list, not a missing value.
StoreValue row(std::initializer_list<std::int64_t> numbers) {
    StoreValue list = StoreValue::list({});
    for (std::int64_t n : numbers) list.items.push_back(StoreValue::of(n));
    return list;
}

// Wraps the number 7 in `depth` lists, so nested(0) is a bare 7 and nested(2) is [[7]].
StoreValue nested(int depth) {
    StoreValue v = StoreValue::of(7);
    for (int i = 0; i < depth; ++i) v = StoreValue::list({v});
    return v;
}

// The same shape as text, under the key "k": nestedText(2) is {"k": [[7]]}. It is put together by
// hand because the encoder refuses depths that the decoder has to be tried with.
std::string nestedText(int depth) {
    return "{\"k\": " + std::string(depth, '[') + "7" + std::string(depth, ']') + "}";
}

// Read as binary so that comparisons are byte for byte. A file that cannot be opened gives an
// empty string, so a match with a non-empty text also shows that the file is there.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the bytes can be read
    // back on the next line. The parent folder must exist already.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::vector<std::string> folderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator promises no order, and the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

// Gives each test a folder path of its own. `folder_` lies two levels below `root_`, so a provider
// has to create missing parents too.
class FileStoreTest : public testing::Test {
  protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test and process id together keep test processes that run side by side out of
        // each other's files.
        std::string unique = std::string("emberkin-store-") + info->test_suite_name() + "-" +
                             info->name() + "-" + std::to_string(::getpid());
        for (char& c : unique) {
            // The names of parameterised tests contain a slash, which would turn one folder name
            // into two levels.
            if (c == '/') c = '_';
        }
        root_ = fs::temp_directory_path() / unique;
        // Process ids are used again, so an earlier run that was killed may have left this very
        // folder. `folder_` itself is not created here: some tests check that opening a store
        // makes it.
        fs::remove_all(root_);
        folder_ = root_ / "data" / "emberkin";
    }
    // Removing the tree needs write access to its folders, so a test that takes that away must
    // give it back before it ends.
    void TearDown() override { fs::remove_all(root_); }

    fs::path file() const { return folder_ / "save.json"; }

    // Writes a record through a fresh provider and returns the bytes on disk.
    std::string seed(const Record& values) {
        FileStoreProvider provider(folder_);
        auto store = provider.open("save");
        // EXPECT and not ASSERT, because ASSERT leaves the function with a plain return and this
        // one has to return a string.
        EXPECT_NE(store, nullptr);
        for (const auto& [k, v] : values) store->set(k, v);
        EXPECT_TRUE(store->flush());
        return readFile(file());
    }

    fs::path root_;
    fs::path folder_;
};

TEST_F(FileStoreTest, RoundTripThroughAFreshProvider) {
    // One value for each edge of the format: an empty list inside a list, both ends of the 64-bit
    // range, the deepest nesting allowed, and a key that needs escaping and holds a two-byte UTF-8
    // character.
    const Record values = {
        {"table", StoreValue::list({row({0, 1, 2}), row({9}), StoreValue::list({})})},
        {"extremes", row({std::numeric_limits<std::int64_t>::min(),
                          std::numeric_limits<std::int64_t>::max(), -1})},
        {"plain", StoreValue::of(42)},
        {"deepest", nested(kMaxStoreNesting)},
        {"with \"quotes\" and \xc3\xa9", row({5})},
    };
    seed(values);

    // A second provider has nothing in memory from the first, so what it returns must come from
    // the file.
    FileStoreProvider reopened(folder_);
    auto store = reopened.open("save");
    ASSERT_NE(store, nullptr);
    for (const auto& [k, v] : values) EXPECT_EQ(store->get(k), v) << k;
    EXPECT_EQ(store->get("absent"), std::nullopt);
    // Only the record is left behind: no temporaries.
    EXPECT_EQ(folderEntries(folder_), std::vector<std::string>{"save.json"});
    // The file is plain JSON that other tools can read.
    auto json = nlohmann::json::parse(readFile(file()));
    EXPECT_EQ(json["table"][0][2], 2);
}

TEST_F(FileStoreTest, MissingFileOpensEmptyAndWritesNothingUntilFlushed) {
    FileStoreProvider provider(folder_);
    auto store = provider.open("save");
    ASSERT_NE(store, nullptr);
    // Opening creates the folder even when there is no record in it yet; the record itself appears
    // only with the first flush.
    EXPECT_TRUE(fs::is_directory(folder_));
    EXPECT_EQ(store->get("myBestScores"), std::nullopt);
    store->set("a", StoreValue::of(1));
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_TRUE(store->flush());
    EXPECT_TRUE(fs::exists(file()));
}

TEST_F(FileStoreTest, OpeningKeepsKeysItDoesNotTouch) {
    seed({{"a", StoreValue::of(1)}, {"b", StoreValue::of(2)}});
    FileStoreProvider provider(folder_);
    auto store = provider.open("save");
    ASSERT_NE(store, nullptr);
    // A flush writes the record as a whole, so "a" survives only if the open had loaded it along
    // with "b".
    store->set("b", StoreValue::of(3));
    ASSERT_TRUE(store->flush());
    // Opened while the first store is still alive; it must see the bytes that store has just
    // flushed.
    auto again = provider.open("save");
    EXPECT_EQ(again->get("a"), StoreValue::of(1));
    EXPECT_EQ(again->get("b"), StoreValue::of(3));
}

TEST_F(FileStoreTest, FailedFlushAtAnyStepLeavesTheOldFileAndNoTemporary) {
    using Step = FileStoreProvider::WriteStep;
    // SyncFolder is missing from the list because it comes after the replacement, when the old
    // file is already gone. The next test covers it.
    for (Step failing : {Step::CreateTemp, Step::Write, Step::Sync, Step::Close, Step::Replace}) {
        SCOPED_TRACE(static_cast<int>(failing));
        // Written again in each round, because the round before ended with a successful flush of
        // 4, 5, 6.
        const std::string before = seed({{"score", row({1, 2, 3})}});

        FileStoreProvider provider(folder_);
        auto store = provider.open("save");
        ASSERT_NE(store, nullptr);
        store->set("score", row({4, 5, 6}));
        // The provider asks `failAt` about each step, and true makes that step fail. It is set
        // after the open and the seed, so only the flush below meets the failure.
        provider.failAt = [failing](Step s) { return s == failing; };
        EXPECT_FALSE(store->flush());
        EXPECT_EQ(readFile(file()), before);
        EXPECT_EQ(folderEntries(folder_), std::vector<std::string>{"save.json"});

        // The store is still usable once the disk recovers.
        provider.failAt = nullptr;
        // There is no second set: the store has to hold on to the new value through the failed
        // flush.
        EXPECT_TRUE(store->flush());
        EXPECT_EQ(provider.open("save")->get("score"), row({4, 5, 6}));
    }
}

TEST_F(FileStoreTest, FailedFolderSyncIsReportedAfterTheRecordIsReplaced) {
    seed({{"score", StoreValue::of(1)}});
    FileStoreProvider provider(folder_);
    auto store = provider.open("save");
    store->set("score", StoreValue::of(2));
    provider.failAt = [](FileStoreProvider::WriteStep s) {
        return s == FileStoreProvider::WriteStep::SyncFolder;
    };
    // The new record is in place by now, but until the folder is synced the rename may not survive
    // a power cut, so the flush must not claim success.
    EXPECT_FALSE(store->flush());
    // Never a torn file: the record on disk is one whole version.
    EXPECT_TRUE(decodeStoreRecord(readFile(file())).has_value());
}

TEST_F(FileStoreTest, FolderReplacedByAFileMakesFlushFailWithoutLosingTheRecord) {
    const std::string before = seed({{"score", StoreValue::of(1)}});
    FileStoreProvider provider(folder_);
    auto store = provider.open("save");
    ASSERT_NE(store, nullptr);
    store->set("score", StoreValue::of(2));

    const fs::path moved = root_ / "moved";
    // A real failure instead of an injected one: the store was opened while the folder was good,
    // and then its path leads to a plain file. The record waits in `moved` and is put back below
    // to be compared.
    fs::rename(folder_, moved);
    writeFile(folder_, "not a folder");
    EXPECT_FALSE(store->flush());
    fs::remove(folder_);
    fs::rename(moved, folder_);
    EXPECT_EQ(readFile(file()), before);
}

TEST_F(FileStoreTest, ValueTooDeepToReadBackIsNotWritten) {
    const std::string before = seed({{"score", StoreValue::of(1)}});
    FileStoreProvider provider(folder_);
    auto store = provider.open("save");
    // One level more than the decoder accepts. If it were written, the next open would take the
    // whole record for damaged and move it aside, and the score with it.
    store->set("score", nested(kMaxStoreNesting + 1));
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(readFile(file()), before);
}

TEST_F(FileStoreTest, UnreadableRecordOpensEmptyAndIsKeptAside) {
    // Much of this is valid JSON that the format still refuses: fractions, strings, booleans,
    // null, inner objects and a top level that is not an object. 9223372036854775808 is one more
    // than the largest 64-bit integer. The text with the trailing NUL is given its length, 9,
    // because a string made from the literal alone would stop at the NUL.
    const std::vector<std::string> damaged = {
        "",
        "{\"myBestScores\": [[0, 0, 0], [1, 2",  // cut short by a crash of another writer
        "[1, 2, 3]",
        "42",
        "{\"a\": 1.5}",
        "{\"a\": \"text\"}",
        "{\"a\": true}",
        "{\"a\": null}",
        "{\"a\": {\"b\": 1}}",
        "{\"a\": 9223372036854775808}",
        "{\"a\": 1, \"a\": 2}",
        "{\"a\": 1} trailing",
        nestedText(kMaxStoreNesting + 1),
        std::string("{\"a\": 1}\0", 9),
        "\xff\xfe garbage",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        // Each round starts with an empty folder, so the copy gets the plain ".corrupt" name and
        // not a numbered one.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        writeFile(file(), text);

        FileStoreProvider provider(folder_);
        auto store = provider.open("save");
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->get("a"), std::nullopt);
        EXPECT_EQ(store->get("myBestScores"), std::nullopt);
        // The damaged file is moved, not copied, so the next flush has nothing to overwrite.
        EXPECT_FALSE(fs::exists(file()));
        EXPECT_EQ(readFile(folder_ / "save.json.corrupt"), text);
    }
}

TEST_F(FileStoreTest, EveryDamagedRecordIsKeptAndNoneIsOverwritten) {
    fs::create_directories(folder_);
    // The plain name is taken from the start, so the two damaged records below must go to .1 and
    // .2.
    writeFile(folder_ / "save.json.corrupt", "kept earlier");
    FileStoreProvider provider(folder_);
    for (const std::string text : {"first {", "second ["}) {
        writeFile(file(), text);
        // The returned store is dropped at once; the open alone moves the damaged file aside.
        ASSERT_NE(provider.open("save"), nullptr);
    }
    EXPECT_EQ(readFile(folder_ / "save.json.corrupt"), "kept earlier");
    EXPECT_EQ(readFile(folder_ / "save.json.corrupt.1"), "first {");
    EXPECT_EQ(readFile(folder_ / "save.json.corrupt.2"), "second [");

    // A good record written afterwards leaves the kept copies alone.
    auto store = provider.open("save");
    store->set("a", StoreValue::of(1));
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(folderEntries(folder_),
              (std::vector<std::string>{"save.json", "save.json.corrupt", "save.json.corrupt.1",
                                        "save.json.corrupt.2"}));
}

TEST_F(FileStoreTest, AFolderInPlaceOfTheRecordIsMovedAsideToo) {
    // Makes a folder called save.json with something in it, which can be neither read as a record
    // nor replaced by renaming a file over it. Moving it aside whole is what lets the flush below
    // succeed.
    fs::create_directories(file() / "inside");
    FileStoreProvider provider(folder_);
    auto store = provider.open("save");
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(fs::is_directory(folder_ / "save.json.corrupt" / "inside"));
    store->set("a", StoreValue::of(1));
    EXPECT_TRUE(store->flush());
}

TEST_F(FileStoreTest, NamesThatAreNotPlainFileNamesAreRefused) {
    // A store's name becomes part of a file name, so separators of either kind, dot names, an
    // embedded NUL (hence the explicit length 3) and names beyond the usual limit of 255 bytes are
    // turned down. "a..b" is refused as well, although it has no separator.
    const std::vector<std::string> bad = {
        "",
        ".",
        "..",
        "../save",
        "a/b",
        "/etc/passwd",
        "a\\b",
        "a..b",
        std::string("a\0b", 3),
        std::string(300, 'x'),
    };
    FileStoreProvider provider(folder_);
    for (const std::string& name : bad) {
        SCOPED_TRACE(name);
        EXPECT_EQ(provider.open(name), nullptr);
    }
    EXPECT_FALSE(fs::exists(root_ / "save.json"));
    EXPECT_NE(provider.open("Solvane-Emberkin-Android"), nullptr);
}

TEST_F(FileStoreTest, FolderThatCannotBeCreatedGivesNoStore) {
    fs::create_directories(root_);
    // The file takes the place of the parent folder, so creating `folder_` below it fails.
    writeFile(root_ / "data", "a file where the folder should go");
    FileStoreProvider provider(folder_);
    EXPECT_EQ(provider.open("save"), nullptr);
    // The braces matter: with round brackets this line would declare a function instead of a
    // provider.
    FileStoreProvider unnamed{fs::path()};
    EXPECT_EQ(unnamed.open("save"), nullptr);
}

TEST_F(FileStoreTest, TemporariesOfAKilledFlushAreRemovedOnOpenButNotThoseOfAFlushUnderWay) {
    const std::string before = seed({{"score", StoreValue::of(1)}});
    // A temporary of this store is the record's name, ".tmp." and six characters. "Ab12cD" and
    // "000000" fit and are removed; "toolong" has seven characters and stays.
    writeFile(folder_ / "save.json.tmp.Ab12cD", "{\"score\": 2");  // a flush killed mid-write
    writeFile(folder_ / "save.json.tmp.000000", "");
    writeFile(folder_ / "save.json.tmp.busy01", "{}");  // another flush under way
    writeFile(folder_ / "save.json.tmp.toolong", "x");  // not one of ours
    writeFile(folder_ / "other.json.tmp.ABCDEF", "x");  // another store's
    const int busy = ::open((folder_ / "save.json.tmp.busy01").c_str(), O_RDONLY);
    ASSERT_GE(busy, 0);
    // The lock marks the temporary as in use. It stops the provider even within this process,
    // since flock locks taken through separate opens of a file exclude each other. The close
    // further down lets it go.
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);

    FileStoreProvider provider(folder_);
    auto store = provider.open("save");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->get("score"), StoreValue::of(1));
    EXPECT_EQ(folderEntries(folder_),
              (std::vector<std::string>{"other.json.tmp.ABCDEF", "save.json",
                                        "save.json.tmp.busy01", "save.json.tmp.toolong"}));
    ::close(busy);
    EXPECT_EQ(readFile(file()), before);
    // Once its writer is gone, the next open removes it too.
    ASSERT_NE(provider.open("save"), nullptr);
    EXPECT_FALSE(fs::exists(folder_ / "save.json.tmp.busy01"));
}

// Runs `check` where the folder cannot be written: as root, whom permissions do
// not stop, in a child process that gives up its rights. The result is the
// child's exit code (0 for success).
int inReadOnlyFolder(const fs::path& folder, int (*check)(const fs::path&)) {
    // Records are written for their owner only; the child is someone else.
    for (const auto& e : fs::directory_iterator(folder))
        fs::permissions(e.path(), fs::perms::group_read | fs::perms::others_read,
                        fs::perm_options::add);
    // Sets the whole mode to read and search for everyone. Without write permission on a folder no
    // file in it can be created, renamed or removed, whatever the modes of the files themselves.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    int result = 0;
    if (::geteuid() != 0) {
        result = check(folder);
    } else {
        const pid_t child = ::fork();
        if (child == 0) {
            // The group goes first, because after setuid the process no longer has the right to
            // change it. Exit code 100 means the rights could not be given up. _exit ends the
            // child without running the exit handlers or writing out the buffers it inherited from
            // the parent.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
            ::_exit(check(folder));
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // 200 stands for a child that did not exit normally, for instance one ended by a signal.
        // An exit status keeps only eight bits, so the checks use small numbers of their own, away
        // from 100 and 200.
        result = WIFEXITED(status) ? WEXITSTATUS(status) : 200;
    }
    // Gives the owner write access again, without which TearDown could not empty the folder.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    return result;
}

TEST_F(FileStoreTest, ARecordInAReadOnlyFolderIsReadAndItsFlushesFail) {
    const std::string before = seed({{"score", row({1, 2, 3})}});
    // The check is a plain function pointer, so the lambda captures nothing and receives the
    // folder as an argument. It answers with numbers because a failed EXPECT in a forked child
    // would not reach the parent's results.
    const int result = inReadOnlyFolder(folder_, [](const fs::path& folder) {
        FileStoreProvider provider(folder);
        auto store = provider.open("save");
        if (!store) return 1;
        if (store->get("score") != row({1, 2, 3})) return 2;
        store->set("score", row({4}));
        if (store->flush()) return 3;
        if (store->get("score") != row({4})) return 4;  // the game goes on with its own copy
        return 0;
    });
    EXPECT_EQ(result, 0) << "1: not opened, 2: not read, 3: flush reported success";
    // Checked by the parent on the real file, so it holds for whatever the child did.
    EXPECT_EQ(readFile(file()), before);
    EXPECT_EQ(folderEntries(folder_), std::vector<std::string>{"save.json"});
}

TEST_F(FileStoreTest, TheGameLoadsItsProgressFromAReadOnlyFolderAndItsSavesFail) {
    using emberkin::DataValue;
    fs::create_directories(folder_);
    // This is the file that the game's own load and save use. It holds only two of the game's
    // tables.
    writeFile(folder_ / "Solvane-Emberkin-Android.json",
              "{\"myBestScores\": [[6543,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0],"
              "[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0]],"
              " \"myComicReaded\": [1,1,0,0,0]}");
    const int result = inReadOnlyFolder(folder_, [](const fs::path& folder) {
        DataValue data;
        FileStoreProvider provider(folder);
        // `load` returns the names of the values it refused. The flame table is absent from this
        // record, and absent does not count as refused.
        if (!data.load(provider).empty()) return 1;
        if (data._myBestScores[0][0] != 6543) return 2;
        if (data._myComicReaded != DataValue::StageRow{1, 1, 0, 0, 0}) return 3;
        data._myBestScores[0][1] = 5000;
        // The new score lives only in `data`; the save has to report that it could not be written.
        if (data.save(provider)) return 4;
        return 0;
    });
    EXPECT_EQ(result, 0) << "1: values dropped, 2 and 3: not read, 4: save reported success";
}

TEST_F(FileStoreTest, ARecordReadOnlyInPartIsKeptAsideBeforeTheFirstSaveReplacesIt) {
    using emberkin::DataValue;
    // Thirty flames in stage 1, stage 2 unlocked, and a closing row that is
    // not the one the game writes: the whole flame table is refused.
    const std::string record =
        "{\"myBestScores\": [[6000,5000,8000,4000,2000,18000,120,3500,400,50],"
        "[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0],"
        "[0,0,0,0,0,0,0,0,0,0]],"
        " \"myFlameReward\": [[3,3,3,3,3,3,3,3,3,3],[0,9,9,9,9,9,9,9,9,9],"
        "[9,9,9,9,9,9,9,9,9,9],[9,9,9,9,9,9,9,9,9,9],[9,9,9,9,9,9,9,9,9,9],[10,10]],"
        " \"myComicReaded\": [1,0,0,0,0]}";
    fs::create_directories(folder_);
    const fs::path saved = folder_ / "Solvane-Emberkin-Android.json";
    // ".rejected" and ".corrupt" mark different cases. A corrupt record could not be decoded by
    // the store at all; this one is well formed, and it is the game that refuses one of its
    // values.
    const fs::path kept = folder_ / "Solvane-Emberkin-Android.json.rejected";
    writeFile(saved, record);

    DataValue data;
    FileStoreProvider provider(folder_);
    // Only the flame table falls back to its default. The refusal of one value must not cost the
    // player the scores next to it.
    EXPECT_EQ(data.load(provider), std::vector<std::string>{"myFlameReward"});
    EXPECT_EQ(data._myFlameReward, DataValue::defaultFlameReward());
    EXPECT_EQ(data._myBestScores[0][0], 6000);
    EXPECT_FALSE(fs::exists(kept)) << "nothing is copied until a save would replace it";

    // This save writes the default flame table over the player's own, which is why the original
    // bytes have to be kept first.
    ASSERT_TRUE(data.save(provider));
    EXPECT_EQ(readFile(kept), record);
    auto onDisk = decodeStoreRecord(readFile(saved));
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->at("myBestScores").items[0].items[0], StoreValue::of(6000));

    // Later saves, and a later start with the record the game wrote, keep no
    // further copies and leave the first one alone.
    ASSERT_TRUE(data.save(provider));
    DataValue next;
    FileStoreProvider restarted(folder_);
    // The record on disk is now the one the game wrote, so nothing is refused and the save that
    // follows has no reason to keep a copy.
    EXPECT_TRUE(next.load(restarted).empty());
    ASSERT_TRUE(next.save(restarted));
    EXPECT_EQ(folderEntries(folder_),
              (std::vector<std::string>{"Solvane-Emberkin-Android.json",
                                        "Solvane-Emberkin-Android.json.rejected"}));
    EXPECT_EQ(readFile(kept), record);
}

// Runs `check` as someone whom permissions stop: ourselves, or, as root, a
// child process that gives up its rights. The child's exit code (0: success).
int asUnprivilegedUser(const std::function<int()>& check) {
    // The same idea as inReadOnlyFolder, but with a std::function, so a check may capture. In the
    // child the captured objects are copies: what it changes in them is lost, and only the exit
    // code and changes on disk come back.
    if (::geteuid() != 0) return check();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
        ::_exit(check());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

TEST_F(FileStoreTest, ARecordThatMayNotBeReadStaysWhereItIsAndTheStoreSaysWhy) {
    const std::string before = seed({{"score", row({1, 2, 3})}});
    const fs::path game = folder_ / "Solvane-Emberkin-Android.json";
    writeFile(game, "{\"myComicReaded\": [1, 0, 0, 0, 0]}");
    // Anyone may change the folder: only the records' own modes keep them unread.
    for (const fs::path& p : {root_, root_ / "data", folder_}) fs::permissions(p, fs::perms::all);
    // No permissions at all, not even for the owner, so the read fails for an ordinary user as
    // well as for the child of a root run.
    fs::permissions(file(), fs::perms::none);
    fs::permissions(game, fs::perms::none);
    const int result = asUnprivilegedUser([this, &game] {
        FileStoreProvider provider(folder_);
        if (provider.open("save") != nullptr) return 1;
        // The reason names the full path and ends with the system's own text for the error.
        if (provider.lastError() != "cannot read \"" + file().string() + "\": Permission denied")
            return 2;
        // The game's load gives up as well, and so does every save.
        emberkin::DataValue data;
        std::string failure;
        data.load(provider, &failure);
        if (failure != "cannot read \"" + game.string() + "\": Permission denied") return 3;
        // The game has only its default values at this point. A save that went through would
        // replace progress that is still there but could not be read.
        if (data.save(provider)) return 4;
        return 0;
    });
    // Readable again, so that the comparisons below work when the tests do not run as root.
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(game, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(result, 0) << "1: opened, 2: another reason, 3: the load did not say, 4: saved";
    EXPECT_EQ(readFile(file()), before);
    EXPECT_EQ(readFile(game), "{\"myComicReaded\": [1, 0, 0, 0, 0]}");
    // No ".corrupt" copy appears: a record that cannot be read is not known to be damaged, so it
    // is not moved.
    EXPECT_EQ(folderEntries(folder_),
              (std::vector<std::string>{"Solvane-Emberkin-Android.json", "save.json"}));
}

TEST_F(FileStoreTest, OnlyTheTenNewestKeptCopiesOfEachKindStay) {
    struct Case {
        const char* suffix;
        // Makes the provider keep one more copy of `file`.
        std::function<void(FileStoreProvider&)> keepOne;
    };
    const Case cases[] = {
        {".corrupt",
         [this](FileStoreProvider& provider) {
             writeFile(file(), "newest {");
             // ASSERT returns from the lambda only; the test itself carries on with the checks
             // after it.
             ASSERT_NE(provider.open("save"), nullptr);
         }},
        {".rejected",
         [this](FileStoreProvider& provider) {
             writeFile(file(), "{\"score\": 1}");
             auto store = provider.open("save");
             ASSERT_NE(store, nullptr);
             // Asks the store to keep the file as it stands when the next flush replaces it. The
             // record here is a good one, so without this call no copy would be made.
             store->keepOriginalBeforeFlush();
             ASSERT_TRUE(store->flush());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        // Both kinds use the same folder and record name, so the second starts from nothing.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // Copies 0 (no number) to 1000, as earlier runs left them.
        const std::string kept = std::string("save.json") + c.suffix;
        writeFile(folder_ / kept, "copy 0");
        for (int i = 1; i <= 1000; ++i)
            writeFile(folder_ / (kept + "." + std::to_string(i)), "copy " + std::to_string(i));
        FileStoreProvider provider(folder_);
        c.keepOne(provider);
        std::vector<std::string> expected = {"save.json"};
        // A corrupt record is moved away and nothing is flushed after it, so no save.json remains.
        // In the other case the flush has written a new one.
        if (std::string(c.suffix) == ".corrupt") expected.clear();
        // The new copy takes the highest number plus one, 1001, and ten copies stay: 992 to 1001.
        // Copy 0 and copies 1 to 991 are removed.
        for (int i : {1001, 992, 993, 994, 995, 996, 997, 998, 999, 1000})
            expected.push_back(kept + "." + std::to_string(i));
        // folderEntries sorts by text, which puts ".1000" before ".992", so the expected names
        // need the same order.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(folderEntries(folder_), expected);
        EXPECT_EQ(readFile(folder_ / (kept + ".1000")), "copy 1000");
        // The records that `keepOne` writes contain a brace and the "copy N" texts do not, so this
        // shows that 1001 is the new copy.
        EXPECT_NE(readFile(folder_ / (kept + ".1001")).find_first_of("{"), std::string::npos);

        // The next one takes the next number and the oldest goes.
        c.keepOne(provider);
        EXPECT_TRUE(fs::exists(folder_ / (kept + ".1002")));
        EXPECT_FALSE(fs::exists(folder_ / (kept + ".992")));
        EXPECT_TRUE(fs::exists(folder_ / (kept + ".993")));
    }
}

TEST_F(FileStoreTest, ARecordThatIsALinkIsReadAndWrittenThroughToWhereItLeads) {
    const fs::path elsewhere = root_ / "elsewhere";
    struct Case {
        const char* what;
        fs::path link;    // what the record links to
        fs::path target;  // the file that holds the bytes
        bool existing;
    };
    // The relative link is followed from the folder it lies in: two levels up from data/emberkin
    // is `root_`, and from there it goes into "elsewhere".
    const Case cases[] = {
        {"relative", fs::path("..") / ".." / "elsewhere" / "real.json", elsewhere / "real.json",
         true},
        {"absolute", elsewhere / "real.json", elsewhere / "real.json", true},
        {"to another link", elsewhere / "hop.json", elsewhere / "real.json", true},
        {"to a file not made yet", elsewhere / "new.json", elsewhere / "new.json", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share these paths, and create_symlink fails when the name already exists.
        fs::remove_all(root_);
        fs::create_directories(folder_);
        fs::create_directories(elsewhere);
        if (c.existing) writeFile(elsewhere / "real.json", "{\"score\": 1}");
        // Made in each case. Where real.json does not exist this link leads nowhere, but it is
        // still listed as an entry of the folder.
        fs::create_symlink("real.json", elsewhere / "hop.json");
        fs::create_symlink(c.link, file());

        FileStoreProvider provider(folder_);
        auto store = provider.open("save");
        ASSERT_NE(store, nullptr) << provider.lastError();
        // A link to a file not made yet opens as an empty store, just like a missing record.
        EXPECT_EQ(store->get("score"),
                  c.existing ? std::optional(StoreValue::of(1)) : std::nullopt);
        store->set("score", StoreValue::of(2));
        ASSERT_TRUE(store->flush()) << provider.lastError();
        // Renaming a new file over save.json itself would turn the link into a plain file and
        // leave the old bytes at the target. The replacement has to happen where the link leads.
        EXPECT_TRUE(fs::is_symlink(file()));
        EXPECT_EQ(fs::read_symlink(file()), c.link);
        // The exact text of a record: an indent of two spaces, and a newline at the end.
        EXPECT_EQ(readFile(c.target), "{\n  \"score\": 2\n}\n");
        EXPECT_EQ(folderEntries(folder_), std::vector<std::string>{"save.json"});
        std::vector<std::string> there = {"hop.json", c.target.filename().string()};
        if (c.existing && c.target.filename() != "real.json") there.push_back("real.json");
        std::sort(there.begin(), there.end());
        there.erase(std::unique(there.begin(), there.end()), there.end());
        // Nothing but the link and the record may be here, so no temporary was left next to the
        // target either.
        EXPECT_EQ(folderEntries(elsewhere), there);
    }
}

TEST_F(FileStoreTest, AStoreHoldsItsFolderAgainstOtherProcessesFromOpenToItsEnd) {
    seed({{"score", StoreValue::of(1)}});
    // Another open file description stands for another process: flock locks
    // belong to those, not to processes.
    const int other = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    {
        FileStoreProvider provider(folder_);
        auto store = provider.open("save");
        ASSERT_NE(store, nullptr);
        // A probe that does not wait: LOCK_NB makes flock fail at once when the lock is held
        // elsewhere.
        EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "the folder is not locked";
        // A second store of the same folder in this process shares the lock.
        auto again = provider.open("save");
        ASSERT_NE(again, nullptr);
        // Closing one of two stores must not release a lock that the other still relies on.
        again.reset();
        EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "unlocked while a store is open";
        store->set("score", StoreValue::of(2));
        ASSERT_TRUE(store->flush());
        EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "unlocked by the flush";
    }
    // This probe succeeds and so takes the lock. `other` holds it from here on, which sets up the
    // second half of the test.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0) << "still locked after the store has gone";

    // Now the other holds it: an open waits, then gives up and says why.
    FileStoreProvider provider(folder_);
    // Limits how long the open waits for the lock, and the same number appears in the error text
    // below.
    provider.lockWaitMs = 200;
    int busy = 0;
    provider.lockBusy = [&busy] { ++busy; };
    EXPECT_EQ(provider.open("save"), nullptr);
    // Called once for an open that has to wait, however often it tries the lock meanwhile.
    EXPECT_EQ(busy, 1);
    EXPECT_EQ(provider.lastError(), "the folder \"" + folder_.string() +
                                        "\" stayed locked by another copy of the game for 200 ms");
    ::close(other);
    auto store = provider.open("save");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->get("score"), StoreValue::of(2));
    // Still 1: an open that finds the lock free does not report it as busy.
    EXPECT_EQ(busy, 1);
}

TEST_F(FileStoreTest, AFailedOpenOrFlushSaysWhyNamingTheFile) {
    fs::create_directories(root_);
    writeFile(root_ / "a-file", "x");
    // Longer than Linux allows for one name (255 bytes) or for a whole path (4096).
    const std::string longName(5000, 'n');
    struct Case {
        const char* what;
        fs::path folder;
        std::string reason;
    };
    const Case cases[] = {
        {"a file for the folder", root_ / "a-file",
         "cannot create the folder \"" + (root_ / "a-file").string() + "\": Not a directory"},
        {"a folder inside a file", root_ / "a-file" / "inside",
         "cannot create the folder \"" + (root_ / "a-file" / "inside").string() +
             "\": Not a directory"},
        {"a name too long", root_ / longName,
         "cannot create the folder \"" + (root_ / longName).string() + "\": File name too long"},
        {"no folder at all", fs::path(), "no folder for the saved progress"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileStoreProvider provider(c.folder);
        EXPECT_EQ(provider.open("save"), nullptr);
        EXPECT_EQ(provider.lastError(), c.reason);
    }

    // Failures of a flush name the record and the step's cause.
    using Step = FileStoreProvider::WriteStep;
    seed({{"score", StoreValue::of(1)}});
    const std::string path = file().string();
    const std::string folder = folder_.string();
    struct FlushCase {
        Step step;
        std::string reason;
    };
    // An injected failure reads as the system's input/output error. Write, Sync and Close share
    // one message, since each means that the new bytes did not safely reach the disk; CreateTemp
    // and SyncFolder name the folder instead of the record.
    const FlushCase flushes[] = {
        {Step::CreateTemp, "cannot create a file in \"" + folder + "\": Input/output error"},
        {Step::Write, "cannot write \"" + path + "\": Input/output error"},
        {Step::Sync, "cannot write \"" + path + "\": Input/output error"},
        {Step::Close, "cannot write \"" + path + "\": Input/output error"},
        {Step::Replace, "cannot replace \"" + path + "\": Input/output error"},
        {Step::SyncFolder, "cannot sync the folder \"" + folder + "\": Input/output error"},
    };
    FileStoreProvider provider(folder_);
    for (const FlushCase& c : flushes) {
        SCOPED_TRACE(static_cast<int>(c.step));
        auto store = provider.open("save");
        ASSERT_NE(store, nullptr);
        provider.failAt = [&c](Step s) { return s == c.step; };
        // Nothing was set on this store, so a flush without changes still goes through every step
        // up to the one that fails.
        EXPECT_FALSE(store->flush());
        EXPECT_EQ(provider.lastError(), c.reason);
        provider.failAt = nullptr;
    }
}

TEST(StoreRecordCodec, DecodesOnlyIntegersAndArraysUnderOneObject) {
    struct Case {
        std::string text;
        bool accepted;
    };
    // The accepted and refused cases sit on both sides of each limit: the two ends of the 64-bit
    // range pass and one below the smallest does not. 1e3 and 1.0 are whole numbers but are
    // written as floating point, so they are refused. In "\xc3\x28" the first byte announces a
    // two-byte UTF-8 character that the second does not complete. The text 100000 levels deep must
    // be turned down without using up the stack.
    const std::vector<Case> cases = {
        {"{}", true},
        {" {\n\"a\" : [ ] } \n", true},
        {"{\"a\": -9223372036854775808, \"b\": 9223372036854775807}", true},
        {"{\"a\": -0}", true},
        {nestedText(kMaxStoreNesting), true},
        {nestedText(kMaxStoreNesting + 1), false},
        {nestedText(100000), false},
        {"{\"a\": -9223372036854775809}", false},
        {"{\"a\": 1e3}", false},
        {"{\"a\": 1.0}", false},
        {"{\"a\": [1, \"2\"]}", false},
        {"{\"a\": [1, [true]]}", false},
        {"{\"a\": [{}]}", false},
        {"{\"a\": 1,}", false},
        {"{\"a\": 01}", false},
        {"{\"a\": [1 2]}", false},
        {"{\"a\": 1} {}", false},
        {"{\"a\": 1 /* note */}", false},
        {"{\"\xc3\x28\": 1}", false},
        {std::string("{\"a\": 1}\0", 9), false},
        {"[]", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // The deepest text is over 200,000 characters long, so only its start goes into the
        // failure message.
        EXPECT_EQ(decodeStoreRecord(c.text).has_value(), c.accepted) << c.text.substr(0, 80);
    }
    auto record = decodeStoreRecord("{\"a\": [[1, -2], []], \"b\": 3}");
    ASSERT_TRUE(record);
    EXPECT_EQ(*record, (Record{{"a", StoreValue::list({row({1, -2}), StoreValue::list({})})},
                               {"b", StoreValue::of(3)}}));
}

TEST(StoreRecordCodec, EncodingReadsBackAndRefusesWhatCouldNotBeRead) {
    // The empty string is a valid key, and an empty list inside a list must come back as a list.
    const Record values = {{"a", StoreValue::list({row({1, 2}), row({})})},
                           {"", StoreValue::of(-5)},
                           {"deep", nested(kMaxStoreNesting)}};
    auto text = encodeStoreRecord(values);
    ASSERT_TRUE(text);
    EXPECT_EQ(decodeStoreRecord(*text), values);
    EXPECT_EQ(encodeStoreRecord({}), std::optional<std::string>("{}\n"));
    // The encoder refuses what the decoder would refuse, here one level too deep and then a key
    // that is not valid UTF-8. A flush can therefore fail before it puts such a record on disk.
    EXPECT_EQ(encodeStoreRecord({{"k", nested(kMaxStoreNesting + 1)}}), std::nullopt);
    EXPECT_EQ(encodeStoreRecord({{"\xc3\x28", StoreValue::of(1)}}), std::nullopt);
}

}  // namespace
}  // namespace emberkin::platform
