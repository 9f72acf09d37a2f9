/*
 * An empty registration step that leaves the registry as it was.
 */
#include "app/SceneRegistry.h"

namespace emberkin {

void registerStage1ScenesA(SceneRegistry& registry) { (void)registry; }

}  // namespace emberkin
