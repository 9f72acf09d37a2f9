#include "gameplay/stage1/GamePlayS01L10PlusPoint.h"

#include "assets/Assets.h"
#include "framework/Pictures.h"

namespace emberkin {

GamePlayS01L10PlusPoint::GamePlayS01L10PlusPoint()
    : _plusText(std::make_shared<ek::Image>(Assets::frame("GamePlay01Atlas", "Plus_1"))) {
    untouchable(*this);
    addChild(_plusText);
}

void GamePlayS01L10PlusPoint::onEnter() {
    tweenTo(_plusText, 60, {{ek::Prop::Y, -100}});
    tweenTo(_plusText, 60, {{ek::Prop::Alpha, 0}},
            {.ease = ek::Ease::CubicIn, .onComplete = [self = weakAs<ek::DisplayObject>()] {
                 // Held while it takes itself off: the parent may own the last reference.
                 if (auto me = self.lock()) me->removeFromParent();
             }});
}

}  // namespace emberkin
