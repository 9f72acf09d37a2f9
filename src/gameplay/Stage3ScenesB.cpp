/*
 * Defines a registration call that leaves its registry unchanged.
 */
#include "app/SceneRegistry.h"

namespace emberkin {

void registerStage3ScenesB(SceneRegistry& registry) { (void)registry; }

}  // namespace emberkin
