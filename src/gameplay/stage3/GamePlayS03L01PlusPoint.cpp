#include "gameplay/stage3/GamePlayS03L01PlusPoint.h"

#include "engine/Tween.h"
#include "framework/Pictures.h"

namespace emberkin {

GamePlayS03L01PlusPoint::GamePlayS03L01PlusPoint()
    : _pointTF(std::make_shared<ek::TextField>(500, 40, "+10", "DragonFont", 40, 0xFFFFFF)) {
    untouchable(*this);
    pivoted(_pointTF, kCentre);
    addChild(_pointTF);
}

void GamePlayS03L01PlusPoint::onEnter() {
    tweenTo(_pointTF, 60, {{ek::Prop::Y, -100}});
    tweenTo(_pointTF, 60, {{ek::Prop::Alpha, 0}},
            {.ease = ek::Ease::CubicIn, .onComplete = [weak = weakAs<ek::DisplayObject>()] {
                 // Held while it takes itself off: the parent may own the last reference.
                 if (auto me = weak.lock()) me->removeFromParent();
             }});
}

}  // namespace emberkin
