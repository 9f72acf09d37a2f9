#pragma once
// The thirty levels of the game, from their rows in data/LevelRows.inc: scene
// name, maker and the level's facts.
#include <memory>
#include <span>

#include "data/LevelFacts.h"
#include "engine/ClassRegistry.h"
#include "engine/Container.h"

namespace emberkin {

struct LevelEntry {
    const char* sceneName;  // "gameplay.GamePlayS0<stage>L<two-digit level>"
    std::shared_ptr<ek::Container> (*make)();
    const LevelFacts* facts;
};

std::span<const LevelEntry> levelTable();
// Each level of the table under its scene name.
void registerLevelScenes(ek::ClassRegistry& registry);

}  // namespace emberkin
