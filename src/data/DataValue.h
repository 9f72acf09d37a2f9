#pragma once
// The one record of the game's state: player settings, the edition flag,
// the stage and level being played, the flame thresholds and the player's
// progress. Screens, the level framework and the levels read and write the
// fields of the current record directly. Only the best results, the flame codes and the comic flags
// are saved; everything else starts from its default at every launch.
#include <array>
#include <string>
#include <vector>

#include "engine/KeyValueStore.h"

namespace emberkin {

class DataValue {
  public:
    static constexpr int kStages = 5;
    static constexpr int kLevels = 10;
    // Flame reward codes.
    static constexpr int kUnlocked = 0;
    static constexpr int kLocked = 9;
    static constexpr int kNoNextStage = 10;  // the single value of the closing row

    static constexpr const char* kStoreName = "Solvane-Emberkin-Android";
    static constexpr const char* kBestScoresKey = "myBestScores";
    static constexpr const char* kFlameRewardKey = "myFlameReward";
    static constexpr const char* kComicReadedKey = "myComicReaded";

    using LimitTable = std::array<std::array<std::array<int, 3>, kLevels>, kStages>;
    using LevelTable = std::array<std::array<int, kLevels>, kStages>;
    using StageRow = std::array<int, kStages>;

    // The record of the current run, kept in the runtime's context: it starts
    // from its fresh-install values with every new runtime.
    static DataValue& current();
    DataValue();  // fresh-install values

    // Stage s and level l are row s - 1 and column l - 1 of every table.
    bool _soundActive = true;
    bool _tutorialActive = true;
    bool _devVantor;  // fixed by the build
    int _myCurrentStage = 1;
    int _myCurrentLevel = 1;
    // Bounds for 3, 2 and 1 flames. Timed levels: at most the bound (ms);
    // scored levels: at least the bound (points).
    static const LimitTable _myLimitScores;
    LevelTable _myBestScores = defaultBestScores();  // 0 = no result yet
    // Five rows of ten codes (0 open, 1 to 3 flames, 9 locked), then the row {10}.
    std::vector<std::vector<int>> _myFlameReward = defaultFlameReward();
    StageRow _myComingSoon = {1, 1, 1, 0, 0};   // 1 = can be entered once unlocked, 0 = coming soon
    StageRow _myComicReaded = {0, 0, 0, 0, 0};  // 1 = the stage's comic has been shown

    // Reads the saved progress. A missing store, a missing key or a stored value
    // of the wrong shape leaves that field as it is (the default at start-up).
    // Returns the keys whose values were dropped; the store then keeps the
    // original record aside before the next save replaces it. A store that
    // could not be opened gives `failure` its provider's reason.
    std::vector<std::string> load(ek::StoreProvider& provider, std::string* failure = nullptr);
    // Writes the saved progress and flushes it. What the store holds by then
    // (another copy of the game may have saved since) is merged in first, so
    // that progress only grows: the better best result, the more flames and
    // any unlock, every comic flag set; this record then holds the merge too.
    // False, with the provider's reason in `failure`, when the store could
    // not be opened or written (the previous record then stays on disk).
    bool save(ek::StoreProvider& provider, std::string* failure = nullptr);
    // The merge of save(): `other` is a record read from the store.
    void mergeProgress(const DataValue& other);

    // Whether the level's result is an elapsed time (lower is better) rather
    // than points; false outside stages 1 to 3.
    static bool isTimedLevel(int stage, int level);

    static LevelTable defaultBestScores();
    static std::vector<std::vector<int>> defaultFlameReward();
};

}  // namespace emberkin
