#pragma once
// The thirty levels, registered under their scene names, a stage at a time.
#include "engine/ClassRegistry.h"

namespace emberkin {

void registerStage1Scenes(ek::ClassRegistry& registry);
void registerStage2Scenes(ek::ClassRegistry& registry);
void registerStage3Scenes(ek::ClassRegistry& registry);
void registerStage1ScenesA(ek::ClassRegistry& registry);  // levels 2 to 5
void registerStage1ScenesB(ek::ClassRegistry& registry);  // levels 6 to 10
void registerStage2ScenesA(ek::ClassRegistry& registry);  // levels 1 to 5
void registerStage2ScenesB(ek::ClassRegistry& registry);  // levels 6 to 10
void registerStage3ScenesA(ek::ClassRegistry& registry);  // levels 1 to 5
void registerStage3ScenesB(ek::ClassRegistry& registry);  // levels 6 to 10

}  // namespace emberkin
