/*
 * Sets up the balloon with its picture, centred and drifting as a whole.
 */
#include "gameplay/stage2/GamePlayS02L10TextZ.h"

#include "assets/Assets.h"

namespace emberkin {

GamePlayS02L10TextZ::GamePlayS02L10TextZ()
    : ZBalloon(Assets::frame("GamePlay02Atlas", "Text_Baloon_Z"),
               {.centred = true, .driftWhole = true}) {}

}  // namespace emberkin
