/*
 * A registration function with no effect on the registry passed in.
 */
#include "app/SceneRegistry.h"

namespace emberkin {

void registerStage2ScenesA(SceneRegistry& registry) { (void)registry; }

}  // namespace emberkin
