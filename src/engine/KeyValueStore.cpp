/*
 * Keeps store records in memory: each store edits its own copy, which reaches the provider only on
 * flush().
 */
#include "engine/KeyValueStore.h"

namespace ek {

namespace {
class MemoryStore : public KeyValueStore {
  public:
    // Opening an unknown name creates an empty record in the provider. values_ must stay declared
    // after name_, which its initializer reads; the provider must outlive the store.
    MemoryStore(MemoryStoreProvider& owner, std::string name)
        : owner_(owner), name_(std::move(name)), values_(owner.records[name_]) {}
    std::optional<StoreValue> get(const std::string& key) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    void set(const std::string& key, StoreValue value) override { values_[key] = std::move(value); }
    bool flush() override {
        // A failed flush keeps the edits, so a later one can still write them.
        if (owner_.failFlush) return false;
        owner_.records[name_] = values_;
        ++owner_.flushCount;
        return true;
    }

  private:
    MemoryStoreProvider& owner_;
    std::string name_;
    std::map<std::string, StoreValue> values_;
};
}  // namespace

std::unique_ptr<KeyValueStore> MemoryStoreProvider::open(const std::string& name) {
    if (failOpen) return nullptr;
    return std::make_unique<MemoryStore>(*this, name);
}

}  // namespace ek
