#include "gameplay/stage1/GamePlayS01L04SmokeClass.h"

#include "assets/Assets.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "framework/Pictures.h"

namespace emberkin {

void SmokeClass::onBuild() {
    const auto pick = std::size_t(ek::rt().random().uniform(int(_smokeARRAY.size())));
    _smokeImage = std::make_shared<ek::Image>(Assets::frame("GamePlay01Atlas", _smokeARRAY[pick]));
    pivoted(_smokeImage, kCentre);
    addChild(_smokeImage);
}

void SmokeClass::onEnter() {
    tweenTo(_smokeImage, 60, {{ek::Prop::Y, -60}, {ek::Prop::Alpha, 0}},
            {.ease = ek::Ease::CubicOut, .onComplete = [self = weakAs<SmokeClass>()] {
                 // Held while it takes itself off: the parent may own the last reference.
                 if (auto puff = self.lock()) puff->removeFromParent();
             }});
}

void SmokeClass::onLeave() {
    // The scope stops the rise; a puff put back on the stage starts afresh.
    if (!_smokeImage) return;
    removeChild(_smokeImage.get());
    _smokeImage.reset();
}

}  // namespace emberkin
