/*
 * Hands the picture to ZBalloon and fetches the sleep sound in the onRise hook.
 */
#include "gameplay/stage1/GamePlayS01L06TextZ.h"

#include "assets/Assets.h"

namespace emberkin {

GamePlayS01L06TextZ::GamePlayS01L06TextZ(ek::TexturePtr balloon)
    : ZBalloon(std::move(balloon), {}) {}

void GamePlayS01L06TextZ::onRise() {
    Assets::getSound("dragonSleepSound");
}

}  // namespace emberkin
