/*
 * Composes a level's scene name, padding levels below 10 with a zero to two digits.
 */
#include "data/SceneNames.h"

namespace emberkin::scenes {

std::string level(int stage, int level) {
    if (stage < 1 || stage > 5 || level < 1 || level > 10) return {};
    return kLevelPrefix + std::to_string(stage) + (level < 10 ? "L0" : "L") + std::to_string(level);
}

}  // namespace emberkin::scenes
