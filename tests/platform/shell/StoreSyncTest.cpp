// A save is durable only if the new record reaches the disk before it replaces
// the old one, and the replacement itself reaches the disk afterwards: a kill
// cannot show a missing sync, so this binary wraps fsync() and watches which
// files one save syncs, and when.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "data/DataValue.h"
#include "platform/shell/FileStoreProvider.h"

namespace {

struct SyncCall {
    std::string path;  // what the descriptor named at the time of the call
    long long size;    // the file's size then
    bool recordThere;  // whether the watched record existed then
};

bool recording = false;
std::string watched;
std::vector<SyncCall>& calls() {
    static std::vector<SyncCall> c;
    return c;
}

}  // namespace

// Every fsync() of this test binary comes here first.
extern "C" int fsync(int fd) {
    using Real = int (*)(int);
    static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "fsync"));
    if (recording) {
        char target[PATH_MAX] = {};
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
        struct stat st {};
        ::fstat(fd, &st);
        calls().push_back({n > 0 ? std::string(target, std::size_t(n)) : std::string(),
                           static_cast<long long>(st.st_size),
                           ::access(watched.c_str(), F_OK) == 0});
    }
    return real ? real(fd) : -1;
}

namespace emberkin {
namespace {

namespace fs = std::filesystem;

TEST(StoreSync, OneSaveSyncsTheWrittenTemporaryFileAndThenTheFolderAfterTheRename) {
    const fs::path folder =
        fs::temp_directory_path() / ("emberkin-sync-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string where = fs::canonical(folder).string();
    const std::string record = where + "/Solvane-Emberkin-Android.json";

    DataValue data;
    data._myBestScores[0][0] = 6543;
    platform::FileStoreProvider provider(folder);
    // The record the save writes: the fresh one with that best result.
    std::map<std::string, ek::StoreValue> expected;
    {
        DataValue copy = data;
        ek::MemoryStoreProvider memory;
        ASSERT_TRUE(copy.save(memory));
        expected = memory.records[DataValue::kStoreName];
    }
    const long long bytes = static_cast<long long>(platform::encodeStoreRecord(expected)->size());

    calls().clear();
    watched = record;
    recording = true;
    const bool saved = data.save(provider);
    recording = false;
    ASSERT_TRUE(saved) << provider.lastError();

    ASSERT_EQ(calls().size(), 2u);
    // First the temporary file, whole, under its own name: before the rename.
    EXPECT_TRUE(calls()[0].path.starts_with(record + ".tmp.")) << calls()[0].path;
    EXPECT_EQ(calls()[0].path.size(), record.size() + 11) << calls()[0].path;
    EXPECT_EQ(calls()[0].size, bytes);
    EXPECT_FALSE(calls()[0].recordThere);
    // Then the folder that now holds it under the record's name.
    EXPECT_EQ(calls()[1].path, where);
    EXPECT_TRUE(calls()[1].recordThere);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace emberkin
