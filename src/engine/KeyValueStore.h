#pragma once
// The local key-value store of the runtime: one record opened by name, holding
// nested lists of integers under text keys, written to disk only by flush().
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ek {

// A number or a list of values (lists may nest).
struct StoreValue {
    bool isList = false;
    std::int64_t number = 0;
    std::vector<StoreValue> items;

    static StoreValue of(std::int64_t n) { return StoreValue{false, n, {}}; }
    static StoreValue list(std::vector<StoreValue> v) { return StoreValue{true, 0, std::move(v)}; }
    bool operator==(const StoreValue&) const = default;
};

class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;
    virtual std::optional<StoreValue> get(const std::string& key) const = 0;
    virtual void set(const std::string& key, StoreValue value) = 0;
    // Writes the record durably. Returns false when it could not be written; the
    // file on disk then still holds the previous record.
    virtual bool flush() = 0;
    // The caller could not use everything it read: the next flush of this
    // record keeps the stored original aside before replacing it.
    virtual void keepOriginalBeforeFlush() {}
};

// Opens stores by name; a store that cannot be opened is nullptr.
class StoreProvider {
  public:
    virtual ~StoreProvider() = default;
    virtual std::unique_ptr<KeyValueStore> open(const std::string& name) = 0;
    // Why the last open, or the last flush of one of its stores, failed (empty
    // when the provider cannot tell).
    virtual std::string lastError() const { return {}; }
};

// Trouble with the player's store in the current run. Each message goes to
// standard error once, however often it recurs (a save that fails fails again
// at every later save); failed saves are counted, and the platform ends a
// headless run in which one failed with its own exit code. Kept in the
// runtime's context: a new run starts with none.
void reportStoreProblem(const std::string& message);
void reportFailedSave(const std::string& cause);
int failedSaves();

// A store kept in memory only, for tests and for machines without a data folder.
class MemoryStoreProvider : public StoreProvider {
  public:
    std::unique_ptr<KeyValueStore> open(const std::string& name) override;
    std::string lastError() const override;
    std::map<std::string, std::map<std::string, StoreValue>> records;  // flushed content
    int flushCount = 0;
    bool failFlush = false;
    bool failOpen = false;
};

}  // namespace ek
