#include "gameplay/stage1/GamePlayS01L10PlusPoint.h"

#include "assets/Assets.h"
#include "engine/Runtime.h"

namespace emberkin {

GamePlayS01L10PlusPoint::GamePlayS01L10PlusPoint(GamePlayS01L10* parentClass)
    : _parentClass(parentClass),
      _plusText(std::make_shared<ek::Image>(Assets::frame("GamePlay01Atlas", "Plus_1"))) {
    setTouchable(false);
    addChild(_plusText);
    addEventListener(ek::events::kAddedToStage, [this](ek::Event& e) {
        if (e.target() == this) onAdded();
    });
}

void GamePlayS01L10PlusPoint::onAdded() {
    if (_started) return;
    _started = true;
    auto self = weakAs<ek::DisplayObject>();
    auto& tw = ek::tweens();
    tw.to(_plusText, 60, {{ek::Prop::Y, -100}}, {.owner = self});
    tw.to(_plusText, 60, {{ek::Prop::Alpha, 0}},
          {.ease = ek::Ease::CubicIn, .owner = self, .onComplete = [self] {
               // Gone from the level once it has faded.
               if (auto me = self.lock()) me->removeFromParent();
           }});
}

}  // namespace emberkin
