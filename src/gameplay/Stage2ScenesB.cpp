/*
 * Accepts the scene registry and returns without adding a scene.
 */
#include "app/SceneRegistry.h"

namespace emberkin {

void registerStage2ScenesB(SceneRegistry& registry) { (void)registry; }

}  // namespace emberkin
