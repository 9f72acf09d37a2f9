/*
 * Turns three upright pictures a quarter turn clockwise and stacks them so that the cover is drawn
 * over the core.
 */
#include "gameplay/stage2/FireMeter.h"

#include "assets/Assets.h"
#include "framework/Pictures.h"

namespace emberkin {

namespace {
constexpr float kQuarterTurn = 1.5707963267948966f;

std::shared_ptr<ek::Image> placed(const std::string& atlas, const std::string& name, float x,
                                  float y) {
    auto img = std::make_shared<ek::Image>(Assets::frame(atlas, name));
    img->setPosition(x, y);
    return img;
}
}  // namespace

std::shared_ptr<ek::Image> addFireMeter(ek::Container& level, const std::string& atlas) {
    auto base = placed(atlas, "HatchMeter_Base", 780, 620);
    base->setRotation(kQuarterTurn);
    level.addChild(base);
    auto core = placed(atlas, "HatchMeter_Core", 381, 647);
    // After the turn the bottom edge faces left, so this pivot pins the core's left end at x 381
    // and a growing vertical scale stretches it to the right.
    pivoted(core, kBottomCentre);
    core->setRotation(kQuarterTurn);
    level.addChild(core);
    auto cover = placed(atlas, "HatchMeter_Filter", 740, 639);
    cover->setRotation(kQuarterTurn);
    level.addChild(cover);
    return core;
}

}  // namespace emberkin
