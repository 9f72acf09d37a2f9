/*
 * Builds the level table at compile time from the rows of an include file and feeds it to the
 * class registry. Each row becomes a scene name, a function that makes the level and a pointer to
 * its facts, so the table itself creates no level.
 */
#include "gameplay/LevelTable.h"

#include "gameplay/stage1/GamePlayS01L01.h"
#include "gameplay/stage1/GamePlayS01L02.h"
#include "gameplay/stage1/GamePlayS01L03.h"
#include "gameplay/stage1/GamePlayS01L04.h"
#include "gameplay/stage1/GamePlayS01L05.h"
#include "gameplay/stage1/GamePlayS01L06.h"
#include "gameplay/stage1/GamePlayS01L07.h"
#include "gameplay/stage1/GamePlayS01L08.h"
#include "gameplay/stage1/GamePlayS01L09.h"
#include "gameplay/stage1/GamePlayS01L10.h"
#include "gameplay/stage2/GamePlayS02L01.h"
#include "gameplay/stage2/GamePlayS02L02.h"
#include "gameplay/stage2/GamePlayS02L03.h"
#include "gameplay/stage2/GamePlayS02L04.h"
#include "gameplay/stage2/GamePlayS02L05.h"
#include "gameplay/stage2/GamePlayS02L06.h"
#include "gameplay/stage2/GamePlayS02L07.h"
#include "gameplay/stage2/GamePlayS02L08.h"
#include "gameplay/stage2/GamePlayS02L09.h"
#include "gameplay/stage2/GamePlayS02L10.h"
#include "gameplay/stage3/GamePlayS03L01.h"
#include "gameplay/stage3/GamePlayS03L02.h"
#include "gameplay/stage3/GamePlayS03L03.h"
#include "gameplay/stage3/GamePlayS03L04.h"
#include "gameplay/stage3/GamePlayS03L05.h"
#include "gameplay/stage3/GamePlayS03L06.h"
#include "gameplay/stage3/GamePlayS03L07.h"
#include "gameplay/stage3/GamePlayS03L08.h"
#include "gameplay/stage3/GamePlayS03L09.h"
#include "gameplay/stage3/GamePlayS03L10.h"

namespace emberkin {

namespace {
// Gives each level class a maker with one common signature, which lets them share an array.
template <class T>
std::shared_ptr<ek::Container> make() {
    return std::make_shared<T>();
}

// A row for class GamePlayS01L02 yields the name "gameplay.GamePlayS01L02"; further row arguments
// are accepted and dropped here.
constexpr LevelEntry kLevels[] = {
#define EMBERKIN_LEVEL(stage, level, cls, ...) \
    {"gameplay." #cls, make<cls>, findLevelFacts(stage, level)},
#include "data/LevelRows.inc"
};
}  // namespace

// The span refers to static data, so it stays valid for the whole run.
std::span<const LevelEntry> levelTable() {
    return kLevels;
}

void registerLevelScenes(ek::ClassRegistry& registry) {
    for (const LevelEntry& level : kLevels) registry.add(level.sceneName, level.make);
}

}  // namespace emberkin
