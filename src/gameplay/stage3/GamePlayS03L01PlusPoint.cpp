#include "gameplay/stage3/GamePlayS03L01PlusPoint.h"

#include "engine/Runtime.h"

namespace emberkin {

GamePlayS03L01PlusPoint::GamePlayS03L01PlusPoint(GamePlayS03L01* parentClass)
    : _parentClass(parentClass),
      _pointTF(std::make_shared<ek::TextField>(500, 40, "+10", "DragonFont", 40, 0xFFFFFF)) {
    setTouchable(false);
    _pointTF->setPivot(250, 20);
    addChild(_pointTF);
    addEventListener(ek::events::kAddedToStage, [this](ek::Event& e) {
        if (e.target() == this) onAdded();
    });
    addEventListener(ek::events::kRemovedFromStage, [this](ek::Event& e) {
        if (e.target() == this) ek::tweens().killTweensOfTree(this);
    });
}

void GamePlayS03L01PlusPoint::onAdded() {
    if (_started) return;
    _started = true;
    auto self = weakAs<ek::DisplayObject>();
    auto& tw = ek::tweens();
    tw.to(_pointTF, 60, {{ek::Prop::Y, -100}}, {.owner = self});
    tw.to(_pointTF, 60, {{ek::Prop::Alpha, 0}},
          {.ease = ek::Ease::CubicIn, .owner = self, .onComplete = [self] {
               if (auto me = self.lock()) me->removeFromParent();
           }});
}

}  // namespace emberkin
