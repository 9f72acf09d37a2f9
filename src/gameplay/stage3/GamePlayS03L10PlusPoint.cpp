#include "gameplay/stage3/GamePlayS03L10PlusPoint.h"

#include <string>

#include "engine/Tween.h"
#include "framework/Pictures.h"

namespace emberkin {

GamePlayS03L10PlusPoint::GamePlayS03L10PlusPoint(int value) : _value(value) {
    untouchable(*this);
    _pointTF =
        std::make_shared<ek::TextField>(500, 40, std::to_string(value), "DragonFont", 40, 0xFFFFFF);
    _pointTF->setHAlign(ek::HAlign::Center);
    _pointTF->setVAlign(ek::VAlign::Center);
    addChild(_pointTF);
    // The text's centre, set on the whole from its constructor (no shared
    // pointer to hand to pivoted() yet).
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
