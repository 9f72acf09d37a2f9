/*
 * A registration step that does nothing with its registry.
 */
#include "app/SceneRegistry.h"

namespace emberkin {

void registerStage3ScenesA(SceneRegistry& registry) { (void)registry; }

}  // namespace emberkin
