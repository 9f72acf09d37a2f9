/*
 * Counts and reports trouble with the player's store, and implements the store that lives in
 * memory. Both report functions work on one StoreProblems record in the runtime's context. An
 * opened memory store edits its own copy of the provider's record; only flush() copies the whole
 * back, so a later open sees flushed values alone.
 */
#include "engine/KeyValueStore.h"

#include <cstdio>
#include <set>

#include "engine/Runtime.h"

namespace ek {

namespace {
struct StoreProblems {
    std::set<std::string> said;
    int failedSaves = 0;
};
}  // namespace

void reportStoreProblem(const std::string& message) {
    // insert() tells whether the text is new; a repeated message ends here unprinted.
    if (!rt().context().get<StoreProblems>().said.insert(message).second) return;
    std::fprintf(stderr, "emberkin: %s\n", message.c_str());
    std::fflush(stderr);
}

void reportFailedSave(const std::string& cause) {
    // Counted before repeats are filtered: three failures with one cause print one line but count
    // 3.
    ++rt().context().get<StoreProblems>().failedSaves;
    reportStoreProblem("the progress could not be saved: " +
                       (cause.empty() ? std::string("the store could not be written") : cause));
}

int failedSaves() {
    if (!Runtime::hasCurrent()) return 0;
    const StoreProblems* problems = rt().context().find<StoreProblems>();
    return problems ? problems->failedSaves : 0;
}

namespace {
class MemoryStore : public KeyValueStore {
  public:
    // name_ is declared before values_, so it is set when the lookup uses it. A new name gets an
    // empty record.
    MemoryStore(MemoryStoreProvider& owner, std::string name)
        : owner_(owner), name_(std::move(name)), values_(owner.records[name_]) {}
    std::optional<StoreValue> get(const std::string& key) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    void set(const std::string& key, StoreValue value) override { values_[key] = std::move(value); }
    bool flush() override {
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

std::string MemoryStoreProvider::lastError() const {
    if (failOpen) return "the store cannot be opened";
    if (failFlush) return "the store cannot be written";
    return {};
}

std::unique_ptr<KeyValueStore> MemoryStoreProvider::open(const std::string& name) {
    if (failOpen) return nullptr;
    return std::make_unique<MemoryStore>(*this, name);
}

}  // namespace ek
