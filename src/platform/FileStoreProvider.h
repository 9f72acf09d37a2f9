#pragma once
// Key-value stores kept on disk, one JSON file per store in a data folder that
// the caller chooses. A player's progress lives here, so the rules are strict:
// a flush replaces the file atomically and durably (the old record or the new
// one survives a crash, never a torn file), a file that cannot be read is
// moved aside, never overwritten, and a record that its reader could only use
// in part is kept aside as <name>.json.rejected before it is first replaced.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/KeyValueStore.h"

namespace ek {

// Lists nested deeper than this under one key are refused, both when reading
// and when writing, so every record we write can be read back.
inline constexpr int kMaxStoreNesting = 8;

// Reads the text of a store file: a JSON object whose values are integers
// (within int64) or arrays of such values nested at most kMaxStoreNesting deep.
// Anything else (floats, strings, booleans, null, inner objects, duplicate keys,
// trailing text) gives nullopt. Never throws.
std::optional<std::map<std::string, StoreValue>> decodeStoreRecord(std::string_view text);

// The inverse of decodeStoreRecord; nullopt when a value nests too deeply or a
// key is not valid UTF-8.
std::optional<std::string> encodeStoreRecord(const std::map<std::string, StoreValue>& values);

class FileStoreProvider : public StoreProvider {
  public:
    // The stages of a flush, in order; used by the failure hook below.
    enum class WriteStep { CreateTemp, Write, Sync, Close, Replace, SyncFolder };

    explicit FileStoreProvider(std::filesystem::path folder);

    // The store backed by <folder>/<name>.json; the folder is created when
    // missing. A folder that can be read but not written gives a store whose
    // flushes fail. Temporary files left by a flush that was cut short are
    // removed. nullptr for a name that is not a plain file name, a folder that
    // cannot be created or read, or an unreadable file that could not be moved
    // aside. Stores refer to their provider: the provider must outlive them.
    std::unique_ptr<KeyValueStore> open(const std::string& name) override;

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

  private:
    friend class FileStore;
    bool writeAtomically(const std::filesystem::path& target, const std::string& bytes);
    bool injected(WriteStep step) const {
        if (reached) reached(step);
        return failAt && failAt(step);
    }

    std::filesystem::path folder_;
    // Records read in part: kept aside before their next replacement.
    std::set<std::filesystem::path> keepBeforeFlush_;
};

}  // namespace ek
