/*
 * Takes a scene registry and adds nothing to it.
 */
#include "app/SceneRegistry.h"

namespace emberkin {

void registerStage1ScenesB(SceneRegistry& registry) { (void)registry; }

}  // namespace emberkin
