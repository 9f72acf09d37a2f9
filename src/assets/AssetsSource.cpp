/*
 * Names the embedded sound effects and looks embedded media up by name, keeping nothing but that
 * fixed list.
 */
#include "assets/AssetsSource.h"

namespace emberkin {

// The list is built on the first call and shared by later ones, so the returned reference stays
// valid. Its order is the order of preparation, so a new name's position matters.
const std::vector<std::string>& AssetsSource::soundNames() {
    static const std::vector<std::string> names = {
        "logoSound",
        "clickSound",
        "popSound",
        "pop08Sound",
        "eggScrabSound",
        "eggSplatSound",
        "eggHatchSound",
        "dragonAngrySound",
        "dragonSleepSound",
        "dragonBagSound",
        "acid03Sound",
        "punchSound",
        "explosionSound",
        "fireWhoosh12Sound",
        "fireWhoosh24Sound",
        "waterSplashSound",
        "waterSloshSound",
        "groundWoodSound",
        "magicalSweepSound",
        "wrongChoiceSound",
        "dragonWalkRedSound",
        "dragonWalkBlueSound",
        "dragonWalkGreenSound",
        "dragonWalkBrownSound",
        "dragonWalkBlackSound",
        "dragonWalkBlackInSound",
        "dragonWalkBlackOutSound",
        "pointSpawnSound",
        "fireParticleSound",
        "summaryLoseSound",
        "summaryWinSound",
    };
    return names;
}

// A plain lookup in the embedded media table; callers must check for nullptr.
const EmbeddedAsset* AssetsSource::get(const std::string& name) {
    return findEmbeddedAsset(name);
}

}  // namespace emberkin
