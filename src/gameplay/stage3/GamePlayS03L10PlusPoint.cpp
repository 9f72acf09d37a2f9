/*
 * Shows a number as centred white text that, on entering, rises while it fades and then takes
 * itself off its parent.
 */
#include "gameplay/stage3/GamePlayS03L10PlusPoint.h"

#include <string>

#include "engine/Tween.h"

namespace emberkin {

GamePlayS03L10PlusPoint::GamePlayS03L10PlusPoint(int value) : _value(value) {
    setTouchable(false);
    _pointTF =
        std::make_shared<ek::TextField>(500, 40, std::to_string(value), "DragonFont", 40, 0xFFFFFF);
    _pointTF->setHAlign(ek::HAlign::Center);
    _pointTF->setVAlign(ek::VAlign::Center);
    addChild(_pointTF);
    // Half of the 500 x 40 text field, so the object's position marks the centre of the number.
    setPivot(250, 20);
}

void GamePlayS03L10PlusPoint::onEnter() {
    auto self = sharedAs<ek::DisplayObject>();
    tweenTo(self, 60, {{ek::Prop::Y, -100}});
    // As long as the rise, so removal waits for both.
    tweenTo(self, 60, {{ek::Prop::Alpha, 0}},
            {.ease = ek::Ease::CubicIn, .onComplete = [weak = weakAs<ek::DisplayObject>()] {
                 // Held while it takes itself off: the parent may own the last reference.
                 if (auto me = weak.lock()) me->removeFromParent();
             }});
}

}  // namespace emberkin
