#include "gameplay/stage3/GamePlayS03L10PlusPoint.h"

#include <string>

#include "engine/Runtime.h"
#include "engine/Tween.h"

namespace emberkin {

GamePlayS03L10PlusPoint::GamePlayS03L10PlusPoint(GamePlayS03L10Bomb* bomb, int value)
    : _bomb(bomb), _value(value) {
    setTouchable(false);
    _pointTF =
        std::make_shared<ek::TextField>(500, 40, std::to_string(value), "DragonFont", 40, 0xFFFFFF);
    _pointTF->setHAlign(ek::HAlign::Center);
    _pointTF->setVAlign(ek::VAlign::Center);
    addChild(_pointTF);
    setPivot(250, 20);
    addEventListener(ek::events::kAddedToStage, [this](ek::Event& e) {
        if (e.target() == this) onAdded();
    });
    addEventListener(ek::events::kRemovedFromStage, [this](ek::Event& e) {
        if (e.target() == this) ek::tweens().killTweensOf(this);
    });
}

void GamePlayS03L10PlusPoint::onAdded() {
    if (_started) return;
    _started = true;
    auto self = weakAs<ek::DisplayObject>();
    auto& tw = ek::tweens();
    tw.to(self.lock(), 60, {{ek::Prop::Y, -100}});
    tw.to(self.lock(), 60, {{ek::Prop::Alpha, 0}},
          {.ease = ek::Ease::CubicIn, .onComplete = [self] {
               if (auto me = self.lock()) me->removeFromParent();
           }});
}

}  // namespace emberkin
