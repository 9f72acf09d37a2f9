#pragma once
// The one global record of the game's state: player settings, the edition flag,
// the stage and level being played, the flame thresholds and the player's
// progress. Screens, the level framework and the levels read and write the
// fields directly. Only the best results, the flame codes and the comic flags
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

    // Stage s and level l are row s - 1 and column l - 1 of every table.
    static bool _soundActive;
    static bool _tutorialActive;
    static bool _devVantor;
    static int _myCurrentStage;
    static int _myCurrentLevel;
    // Bounds for 3, 2 and 1 flames. Timed levels: at most the bound (ms);
    // scored levels: at least the bound (points).
    static const LimitTable _myLimitScores;
    static LevelTable _myBestScores;  // 0 = no result yet
    // Five rows of ten codes (0 open, 1 to 3 flames, 9 locked), then the row {10}.
    static std::vector<std::vector<int>> _myFlameReward;
    static StageRow _myComingSoon;   // 1 = can be entered once unlocked, 0 = coming soon
    static StageRow _myComicReaded;  // 1 = the stage's comic has been shown

    // Puts every field back to its fresh-install value.
    static void resetToDefaults();
    // Reads the saved progress. A missing store, a missing key or a stored value
    // of the wrong shape leaves that field as it is (the default at start-up).
    // Returns the keys whose values were dropped; the store then keeps the
    // original record aside before the next save replaces it.
    static std::vector<std::string> load(ek::StoreProvider& provider);
    // Writes the saved progress and flushes it; false when the store could not
    // be opened or written (the previous record then stays on disk).
    static bool save(ek::StoreProvider& provider);

    // Whether the level's result is an elapsed time (lower is better) rather
    // than points; false outside stages 1 to 3.
    static bool isTimedLevel(int stage, int level);
    // "gameplay.GamePlayS01L04", "gameplay.GamePlayS02L10"; empty outside
    // stages 1 to 5 and levels 1 to 10.
    static std::string sceneName(int stage, int level);

    static LevelTable defaultBestScores();
    static std::vector<std::vector<int>> defaultFlameReward();
};

}  // namespace emberkin
