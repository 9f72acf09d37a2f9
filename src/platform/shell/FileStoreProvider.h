#pragma once
// Key-value stores kept on disk, one JSON file per store in a data folder that
// the caller chooses. A player's progress lives here, so the rules are strict:
// a flush replaces the file atomically and durably (the old record or the new
// one survives a crash, never a torn file), a file that is damaged is moved
// aside as <name>.json.corrupt(.N), never overwritten, one that may not be read
// (its permissions) is left where it is and the store does not open, and a
// record that its reader could only use in part is kept aside as
// <name>.json.rejected(.N) before it is first replaced; of each kind of kept
// copy only the kKeptCopies newest stay. A record that is a symbolic link is
// read and written through to the file the link leads to.
//
// A store holds an exclusive lock on its folder from open() until it is
// destroyed, so that another process (a second copy of the game) can neither
// read nor write the folder's records in between: a caller that reads, merges
// and flushes within one store's life loses no other writer's progress.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/KeyValueStore.h"

namespace emberkin::platform {

// Lists nested deeper than this under one key are refused, both when reading
// and when writing, so every record we write can be read back.
inline constexpr int kMaxStoreNesting = 8;
// Kept copies of damaged or rejected records, per kind and record.
inline constexpr int kKeptCopies = 10;
// How long a store waits for another process to release its folder: far
// longer than any save takes.
inline constexpr int kStoreLockWaitMs = 10'000;

// Reads the text of a store file: a JSON object whose values are integers
// (within int64) or arrays of such values nested at most kMaxStoreNesting deep.
// Anything else (floats, strings, booleans, null, inner objects, duplicate keys,
// trailing text) gives nullopt. Never throws.
std::optional<std::map<std::string, ek::StoreValue>> decodeStoreRecord(std::string_view text);

// The inverse of decodeStoreRecord; nullopt when a value nests too deeply or a
// key is not valid UTF-8.
std::optional<std::string> encodeStoreRecord(const std::map<std::string, ek::StoreValue>& values);

class FileStoreProvider : public ek::StoreProvider {
  public:
    // The stages of a flush, in order; used by the failure hook below.
    enum class WriteStep { CreateTemp, Write, Sync, Close, Replace, SyncFolder };

    explicit FileStoreProvider(std::filesystem::path folder);

    // The store backed by <folder>/<name>.json; the folder is created when
    // missing. A folder that can be read but not written gives a store whose
    // flushes fail. Temporary files left by a flush that was cut short are
    // removed. nullptr for a name that is not a plain file name, a folder that
    // cannot be created or read or stays locked by another process, a record
    // that may not be read, or a damaged one that could not be moved aside;
    // lastError() then says why. Stores refer to their provider: the provider
    // must outlive them.
    std::unique_ptr<ek::KeyValueStore> open(const std::string& name) override;
    // Why the last open() or flush() failed, naming the file and the cause.
    std::string lastError() const override { return lastError_; }

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path pathFor(const std::string& name) const;
    static bool isValidStoreName(std::string_view name);

    // For tests: when set and it returns true for a step, the flush fails at
    // that step as if the system call had failed.
    std::function<bool(WriteStep)> failAt;
    // Runs after every change to the folder (a flushed record, an unreadable
    // one moved aside). Where the folder is only a copy in memory (a browser's
    // file system) this is where the host writes it through to storage.
    std::function<void()> afterChange;
    // For tests: called before each step of every flush, and with nullopt once
    // a flush has succeeded.
    std::function<void(std::optional<WriteStep>)> reached;
    // For tests: called at the start of every open(), and when it finds the
    // folder locked by another process (before it waits).
    std::function<void()> opening;
    std::function<void()> lockBusy;
    // How long open() waits for another process to release the folder.
    int lockWaitMs = kStoreLockWaitMs;

  private:
    friend class FileStore;
    bool writeAtomically(const std::filesystem::path& target, const std::string& bytes);
    bool fail(std::string why) {
        lastError_ = std::move(why);
        return false;
    }
    bool injected(WriteStep step) const {
        if (reached) reached(step);
        return failAt && failAt(step);
    }

    std::filesystem::path folder_;
    std::string lastError_;
    // Records read in part: kept aside before their next replacement.
    std::set<std::filesystem::path> keepBeforeFlush_;
};

}  // namespace emberkin::platform
