/*
 * Ties each level's scene name to a function that builds the level, in one constant table.
 * levelTable() lends that table to readers and registerLevelScenes() hands its pairs to a class
 * registry, so both work from the same list. Filling the table builds no level; that happens when
 * a maker is called.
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
// Gives a level class a plain function that fits LevelEntry::make. T must be constructible without
// arguments and derive publicly from ek::Container, or the table does not compile; each call
// returns a new level.
template <class T>
std::shared_ptr<ek::Container> make() {
    return std::make_shared<T>();
}

// Ordered by stage, then level, ten to a stage, so a level sits at index (stage - 1) * 10 + (level
// - 1): stage 2, level 3 is at 10 + 2 = 12. Name and class are paired by hand, and the compiler
// does not notice a name beside the wrong class.
constexpr LevelEntry kLevels[] = {
    {"gameplay.GamePlayS01L01", make<GamePlayS01L01>},
    {"gameplay.GamePlayS01L02", make<GamePlayS01L02>},
    {"gameplay.GamePlayS01L03", make<GamePlayS01L03>},
    {"gameplay.GamePlayS01L04", make<GamePlayS01L04>},
    {"gameplay.GamePlayS01L05", make<GamePlayS01L05>},
    {"gameplay.GamePlayS01L06", make<GamePlayS01L06>},
    {"gameplay.GamePlayS01L07", make<GamePlayS01L07>},
    {"gameplay.GamePlayS01L08", make<GamePlayS01L08>},
    {"gameplay.GamePlayS01L09", make<GamePlayS01L09>},
    {"gameplay.GamePlayS01L10", make<GamePlayS01L10>},
    {"gameplay.GamePlayS02L01", make<GamePlayS02L01>},
    {"gameplay.GamePlayS02L02", make<GamePlayS02L02>},
    {"gameplay.GamePlayS02L03", make<GamePlayS02L03>},
    {"gameplay.GamePlayS02L04", make<GamePlayS02L04>},
    {"gameplay.GamePlayS02L05", make<GamePlayS02L05>},
    {"gameplay.GamePlayS02L06", make<GamePlayS02L06>},
    {"gameplay.GamePlayS02L07", make<GamePlayS02L07>},
    {"gameplay.GamePlayS02L08", make<GamePlayS02L08>},
    {"gameplay.GamePlayS02L09", make<GamePlayS02L09>},
    {"gameplay.GamePlayS02L10", make<GamePlayS02L10>},
    {"gameplay.GamePlayS03L01", make<GamePlayS03L01>},
    {"gameplay.GamePlayS03L02", make<GamePlayS03L02>},
    {"gameplay.GamePlayS03L03", make<GamePlayS03L03>},
    {"gameplay.GamePlayS03L04", make<GamePlayS03L04>},
    {"gameplay.GamePlayS03L05", make<GamePlayS03L05>},
    {"gameplay.GamePlayS03L06", make<GamePlayS03L06>},
    {"gameplay.GamePlayS03L07", make<GamePlayS03L07>},
    {"gameplay.GamePlayS03L08", make<GamePlayS03L08>},
    {"gameplay.GamePlayS03L09", make<GamePlayS03L09>},
    {"gameplay.GamePlayS03L10", make<GamePlayS03L10>},
};
}  // namespace

// A view of static storage: it stays valid for the whole run and takes its length from the table,
// so a new row needs no change here.
std::span<const LevelEntry> levelTable() {
    return kLevels;
}

void registerLevelScenes(ek::ClassRegistry& registry) {
    for (const LevelEntry& level : kLevels) registry.add(level.sceneName, level.make);
}

}  // namespace emberkin
