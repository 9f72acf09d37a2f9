#include "gameplay/stage1/GamePlayS01L04SmokeClass.h"

#include "assets/Assets.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"

namespace emberkin {

SmokeClass::SmokeClass() {
    addEventListener(ek::events::kAddedToStage, [this](ek::Event& e) {
        if (e.target() == this) onAdded();
    });
    addEventListener(ek::events::kRemovedFromStage, [this](ek::Event& e) {
        if (e.target() == this) onRemoved();
    });
}

void SmokeClass::onAdded() {
    if (_smokeImage) return;
    _parent = parent();
    const auto pick = std::size_t(ek::rt().random().uniform(int(_smokeARRAY.size())));
    _smokeImage = std::make_shared<ek::Image>(Assets::frame("GamePlay01Atlas", _smokeARRAY[pick]));
    _smokeImage->setPivot(_smokeImage->width() / 2, _smokeImage->height() / 2);
    addChild(_smokeImage);
    std::weak_ptr<SmokeClass> self = weakAs<SmokeClass>();
    ek::tweens().to(
        _smokeImage, 60, {{ek::Prop::Y, -60}, {ek::Prop::Alpha, 0}},
        {.ease = ek::Ease::CubicOut, .owner = weakAs<ek::DisplayObject>(), .onComplete = [self] {
             if (auto puff = self.lock()) puff->removeFromParent();
         }});
}

void SmokeClass::onRemoved() {
    if (!_smokeImage) return;
    ek::tweens().killTweensOf(_smokeImage.get());
    removeChild(_smokeImage.get());
    _smokeImage.reset();
    _parent = nullptr;
}

}  // namespace emberkin
