#pragma once
// The thirty levels of the game, in one table: scene name and maker.
#include <memory>
#include <span>

#include "engine/ClassRegistry.h"
#include "engine/Container.h"

namespace emberkin {

struct LevelEntry {
    const char* sceneName;  // "gameplay.GamePlayS0<stage>L<two-digit level>"
    std::shared_ptr<ek::Container> (*make)();
};

std::span<const LevelEntry> levelTable();
// Each level of the table under its scene name.
void registerLevelScenes(ek::ClassRegistry& registry);

}  // namespace emberkin
