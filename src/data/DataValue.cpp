/*
 * Checks, merges and stores the player's progress: best scores, flame codes and comic flags. load
 * reads each table through its own loader, which takes over a table only if its whole shape and
 * all its values are valid. save reads the store again, merges that progress into this object and
 * writes the result back, so progress saved by another copy of the game is kept. Stage and level
 * numbers start at 1 in the level facts, while the tables are indexed from 0.
 */
#include "data/DataValue.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>

#include "data/LevelFacts.h"
#include "engine/Runtime.h"

#ifndef EMBERKIN_DEV_VANTOR
#define EMBERKIN_DEV_VANTOR 0
#endif

namespace emberkin {
using ek::KeyValueStore;
using ek::StoreProvider;
using ek::StoreValue;

namespace {

// Built at compile time from the level facts: stage 1, level 1 goes to t[0][0]. A level without
// facts keeps its zero-initialised entry.
constexpr DataValue::LimitTable kLimitScores = [] {
    DataValue::LimitTable t{};
    for (const LevelFacts& f : kLevelFacts) t[f.stage - 1][f.level - 1] = f.limits;
    return t;
}();

// The bounds are inclusive. The check runs on the 64-bit range, so a value accepted within int
// limits can be cast to int without loss.
bool isNumber(const StoreValue& v, std::int64_t lo, std::int64_t hi) {
    return !v.isList && v.number >= lo && v.number <= hi;
}

// Accepts 0 to 3, or the locked code, which is checked on its own as a range of one value.
bool isCode(const StoreValue& v) {
    return isNumber(v, 0, 3) || isNumber(v, DataValue::kLocked, DataValue::kLocked);
}

// A row must have exactly `length` items, neither fewer nor more. `accept` may itself call isRow,
// which is how a table of rows is checked.
template <typename Accept>
bool isRow(const StoreValue& v, std::size_t length, Accept accept) {
    if (!v.isList || v.items.size() != length) return false;
    for (const StoreValue& item : v.items) {
        if (!accept(item)) return false;
    }
    return true;
}

StoreValue toStore(const std::vector<int>& row) {
    StoreValue list = StoreValue::list({});
    for (int n : row) list.items.push_back(StoreValue::of(n));
    return list;
}

template <std::size_t N>
StoreValue toStore(const std::array<int, N>& row) {
    return toStore(std::vector<int>(row.begin(), row.end()));
}

// Both toStore overloads must be declared above this template: its rows are standard containers,
// so argument-dependent lookup would not find an overload declared later in this namespace.
template <typename Row>
StoreValue tableToStore(const Row& rows) {
    StoreValue list = StoreValue::list({});
    for (const auto& row : rows) list.items.push_back(toStore(row));
    return list;
}

// The whole table is checked before the first score is written, so a refused one leaves `data` as
// it was.
bool loadBestScores(DataValue& data, const StoreValue& v) {
    auto isBest = [](const StoreValue& n) { return isNumber(n, 0, INT_MAX); };
    auto isStageRow = [&](const StoreValue& row) { return isRow(row, DataValue::kLevels, isBest); };
    if (!isRow(v, DataValue::kStages, isStageRow)) return false;
    for (int s = 0; s < DataValue::kStages; ++s) {
        for (int l = 0; l < DataValue::kLevels; ++l) {
            data._myBestScores[s][l] = static_cast<int>(v.items[s].items[l].number);
        }
    }
    return true;
}

// Expects one row of codes for each stage, then a closing row holding just kNoNextStage. The codes
// are collected in a separate table and moved in at the end.
bool loadFlameReward(DataValue& data, const StoreValue& v) {
    if (!v.isList || v.items.size() != DataValue::kStages + 1) return false;
    for (int s = 0; s < DataValue::kStages; ++s) {
        if (!isRow(v.items[s], DataValue::kLevels, isCode)) return false;
    }
    auto isEnd = [](const StoreValue& n) {
        return isNumber(n, DataValue::kNoNextStage, DataValue::kNoNextStage);
    };
    if (!isRow(v.items[DataValue::kStages], 1, isEnd)) return false;
    std::vector<std::vector<int>> codes;
    for (const StoreValue& row : v.items) {
        std::vector<int>& out = codes.emplace_back();
        for (const StoreValue& n : row.items) out.push_back(static_cast<int>(n.number));
    }
    data._myFlameReward = std::move(codes);
    return true;
}

bool loadComicReaded(DataValue& data, const StoreValue& v) {
    auto isFlag = [](const StoreValue& n) { return isNumber(n, 0, 1); };
    if (!isRow(v, DataValue::kStages, isFlag)) return false;
    for (int s = 0; s < DataValue::kStages; ++s) {
        data._myComicReaded[s] = static_cast<int>(v.items[s].number);
    }
    return true;
}

}  // namespace

const DataValue::LimitTable DataValue::_myLimitScores = kLimitScores;

DataValue& DataValue::current() {
    return ek::rt().context().get<DataValue>();
}

DataValue::DataValue() : _devVantor(EMBERKIN_DEV_VANTOR != 0) {}

DataValue::LevelTable DataValue::defaultBestScores() {
    return LevelTable{};
}

// Everything is locked except the first level of the first stage. The closing row gives the table
// the shape loadFlameReward demands, so a saved default can be read back.
std::vector<std::vector<int>> DataValue::defaultFlameReward() {
    std::vector<std::vector<int>> codes(kStages, std::vector<int>(kLevels, kLocked));
    codes[0][0] = kUnlocked;
    codes.push_back({kNoNextStage});
    return codes;
}

namespace {

using Loader = bool (*)(DataValue&, const StoreValue&);
struct StoredTable {
    const char* key;
    Loader loader;
};
constexpr StoredTable kStoredTables[] = {{DataValue::kBestScoresKey, loadBestScores},
                                         {DataValue::kFlameRewardKey, loadFlameReward},
                                         {DataValue::kComicReadedKey, loadComicReaded}};

// Reads the stored tables into `data`; the keys whose values were dropped.
std::vector<std::string> readStored(DataValue& data, const KeyValueStore& store) {
    // Each key stands alone: one damaged table must not cost the other two.
    std::vector<std::string> dropped;
    for (const StoredTable& table : kStoredTables) {
        // A key that is absent is not reported as dropped; the table just keeps the values it had.
        std::optional<StoreValue> v = store.get(table.key);
        if (v && !table.loader(data, *v)) dropped.emplace_back(table.key);
    }
    return dropped;
}

// Flame codes ordered by progress: locked, then open, then 1 to 3 flames.
int progressOf(int code) {
    return code == DataValue::kLocked ? -1 : code;
}

}  // namespace

// An empty result means either that nothing was dropped or that the store could not be opened;
// only `failure` tells the two apart.
std::vector<std::string> DataValue::load(StoreProvider& provider, std::string* failure) {
    std::unique_ptr<KeyValueStore> store = provider.open(kStoreName);
    if (!store) {
        if (failure) *failure = provider.lastError();
        return {};
    }
    std::vector<std::string> dropped = readStored(*this, *store);
    // The next save writes the defaults over what was dropped: keep the
    // original so that a player's progress can still be recovered by hand.
    if (!dropped.empty()) store->keepOriginalBeforeFlush();
    return dropped;
}

void DataValue::mergeProgress(const DataValue& other) {
    for (int s = 0; s < kStages; ++s) {
        for (int l = 0; l < kLevels; ++l) {
            int& best = _myBestScores[s][l];
            const int theirs = other._myBestScores[s][l];
            // A score of 0 means none yet and never replaces a real one. With 40 here and 35
            // there, a timed level takes 35, since less time is better, and other levels keep 40.
            if (theirs != 0)
                best = best == 0                    ? theirs
                       : isTimedLevel(s + 1, l + 1) ? std::min(best, theirs)
                                                    : std::max(best, theirs);
            int& code = _myFlameReward[s][l];
            const int theirCode = other._myFlameReward[s][l];
            // Compared by progress rather than by raw code: locked here and 2 there gives 2, while
            // an open level is not locked again.
            if (progressOf(theirCode) > progressOf(code)) code = theirCode;
        }
        // The flags are 0 or 1, so the larger one means read in either copy.
        _myComicReaded[s] = std::max(_myComicReaded[s], other._myComicReaded[s]);
    }
}

// The merge changes this object too, and it keeps the merged progress even when the flush then
// fails.
bool DataValue::save(StoreProvider& provider, std::string* failure) {
    std::unique_ptr<KeyValueStore> store = provider.open(kStoreName);
    if (!store) {
        if (failure) *failure = provider.lastError();
        return false;
    }
    // The store stays locked against other copies of the game from here to
    // the flush, so nothing they save in between is lost.
    DataValue stored;
    // The file may have changed since load, so this read decides again whether the original must
    // be kept, and it has to do so before the flush.
    if (!readStored(stored, *store).empty()) store->keepOriginalBeforeFlush();
    mergeProgress(stored);
    store->set(kBestScoresKey, tableToStore(_myBestScores));
    store->set(kFlameRewardKey, tableToStore(_myFlameReward));
    store->set(kComicReadedKey, toStore(_myComicReaded));
    if (store->flush()) return true;
    if (failure) *failure = provider.lastError();
    return false;
}

// Takes numbers that start at 1. A level without facts counts as not timed, so the merge keeps its
// higher score.
bool DataValue::isTimedLevel(int stage, int level) {
    const LevelFacts* f = findLevelFacts(stage, level);
    return f && f->kind == LevelKind::Timed;
}

}  // namespace emberkin
