#pragma once
// The pictures of a level that tests tap or watch, found on the level's stage
// by the names the level gives them. Each is of the type the level makes, so
// that a test reads exactly what the player sees; a missing one throws.
//
//   h.tapObject(test::pushButtonOf(*level));
//   EXPECT_FLOAT_EQ(test::dragonGreenOf(*level).x(), 1160);
#include <stdexcept>

#include "engine/Button.h"
#include "engine/FrameAnimation.h"
#include "engine/Image.h"
#include "framework/LevelScene.h"
#include "gameplay/stage1/GamePlayS01L03.h"
#include "gameplay/stage1/GamePlayS01L06.h"
#include "gameplay/stage1/GamePlayS01L10.h"
#include "gameplay/stage2/GamePlayS02L02Dragons.h"
#include "gameplay/stage3/GamePlayS03L01.h"
#include "gameplay/stage3/GamePlayS03L02DragonRed.h"
#include "gameplay/stage3/GamePlayS03L03DragonBlue.h"
#include "gameplay/stage3/GamePlayS03L04.h"
#include "gameplay/stage3/GamePlayS03L05.h"
#include "gameplay/stage3/GamePlayS03L07.h"
#include "gameplay/stage3/GamePlayS03L07DragonBlack.h"
#include "gameplay/stage3/GamePlayS03L08.h"
#include "support/StageDriver.h"

namespace emberkin::test {

// The egg that rolls out of the nest.
inline ek::Image& eggOf(const GamePlayS01L03& level) {
    return StageDriver::the<ek::Image>(level, "Egg");
}
inline ek::Image& eggOf(const GamePlayS01L06& level) {
    return StageDriver::the<ek::Image>(level, "Egg");
}

// The big push button of the timing levels.
inline ek::Button& pushButtonOf(const LevelScene& level) {
    return StageDriver::the<ek::Button>(level, "ButtonPush");
}

// The body of a dragon made of parts: the part that takes the taps.
inline ek::Image& bodyOf(const GamePlayS02L02Dragons& dragon) {
    return StageDriver::the<ek::Image>(dragon, "DragonBody");
}
inline ek::FrameAnimation& bodyOf(const GamePlayS03L02DragonRed& dragon) {
    return StageDriver::the<ek::FrameAnimation>(dragon, "DragonBody");
}
inline ek::FrameAnimation& bodyOf(const GamePlayS03L03DragonBlue& dragon) {
    return StageDriver::the<ek::FrameAnimation>(dragon, "DragonBody");
}

inline ek::FrameAnimation& dragonRedOf(const GamePlayS01L10& level) {
    return StageDriver::the<ek::FrameAnimation>(level, "DragonRed");
}
inline ek::FrameAnimation& dragonRedOf(const GamePlayS03L01& level) {
    return StageDriver::the<ek::FrameAnimation>(level, "DragonRed");
}

inline ek::Image& dragonGreenOf(const GamePlayS03L04& level) {
    return StageDriver::the<ek::Image>(level, "DragonGreen");
}
inline ek::FrameAnimation& dragonGreenOf(const GamePlayS03L05& level) {
    return StageDriver::the<ek::FrameAnimation>(level, "DragonGreen");
}

inline GamePlayS03L07DragonBlack& dragonBlackOf(const GamePlayS03L07& level) {
    if (auto* dragon = StageDriver::childOf<GamePlayS03L07DragonBlack>(level)) return *dragon;
    throw std::runtime_error("no black dragon on the level");
}
inline ek::FrameAnimation& dragonBlackOf(const GamePlayS03L08& level) {
    return StageDriver::the<ek::FrameAnimation>(level, "DragonBlack");
}

}  // namespace emberkin::test
