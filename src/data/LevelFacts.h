#pragma once
// What the game fixes for each of its thirty levels, read from the level's one
// row in data/LevelRows.inc: the kind of result it hands to the summary, its
// flame thresholds and its tutorial page. The level table of gameplay/ reads
// the same rows for the class that makes each scene.
#include <array>
#include <span>

namespace emberkin {

// What a level hands to the summary: its time (lower is better) or its points.
enum class LevelKind { Timed, Scored };

struct LevelFacts {
    int stage, level;
    LevelKind kind;
    std::array<int, 3> limits;  // the bounds for 3, 2 and 1 flames
    const char* instruction;
    // Frames of the stage's tutorial atlas in drawing order; nullptr after the last.
    std::array<const char*, 4> pictures;
};

inline constexpr LevelFacts kLevelFacts[] = {
#define EMBERKIN_LEVEL(stage, level, cls, kind, three, two, one, text, ...) \
    {stage, level, LevelKind::kind, {three, two, one}, text, {__VA_ARGS__}},
#include "data/LevelRows.inc"
};

// Row (stage - 1) * 10 + level - 1 is that level: readers index the table.
constexpr bool levelRowsInOrder() {
    int i = 0;
    for (const LevelFacts& f : kLevelFacts) {
        if ((f.stage - 1) * 10 + f.level - 1 != i++) return false;
    }
    return true;
}
static_assert(levelRowsInOrder(), "data/LevelRows.inc: rows out of order");

// nullptr outside the levels of the table.
constexpr const LevelFacts* findLevelFacts(int stage, int level) {
    const int i = (stage - 1) * 10 + level - 1;
    if (stage < 1 || level < 1 || level > 10 || i >= static_cast<int>(std::size(kLevelFacts))) {
        return nullptr;
    }
    return &kLevelFacts[i];
}

}  // namespace emberkin
