/*
 * Runs a balloon's whole flight from tweens that are all set up as it enters the stage and are
 * timed in frames. Rise, sway and fade end together at frame 125, and the end of the last sway
 * removes the balloon.
 */
#include "framework/ZBalloon.h"

#include <iterator>

#include "engine/Runtime.h"
#include "framework/Pictures.h"

namespace emberkin {

ZBalloon::ZBalloon(ek::TexturePtr picture, Options options)
    : _picture(std::make_shared<ek::Image>(std::move(picture))), _driftWhole(options.driftWhole) {
    // The pivot goes first: the picture's size counts its scale.
    if (options.centred) pivoted(_picture, kCentre);
    _picture->setScale(0.5f);
    if (options.centred) {
        untouchable(_picture);
        untouchable(*this);
    }
    addChild(_picture);
}

void ZBalloon::onBuild() {
    onRise();
}

void ZBalloon::onEnter() {
    // Weak, so that the tween's callback does not keep the balloon alive.
    auto self = weakAs<ek::DisplayObject>();
    const ek::DisplayObjectPtr drifter =
        _driftWhole ? sharedAs<ek::DisplayObject>() : ek::DisplayObjectPtr(_picture);
    tweenTo(drifter, 125, {{ek::Prop::Y, -100}}, {.ease = ek::Ease::SineIn});
    tweenTo(_picture, 120, {{ek::Prop::ScaleX, 1}, {ek::Prop::ScaleY, 1}},
            {.ease = ek::Ease::SineIn});
    // The sway: each move starts as the one before ends (15, 20, 25, 30, 35
    // frames); the fade sets in with the third.
    struct Sway {
        float x, frames;
    };
    // The x values are positions to reach, not offsets. The moves start at 0, 15, 35, 60 and 90;
    // the fade starts at 35 and lasts 90, so it too ends at 125.
    constexpr Sway kSway[] = {{10, 15}, {-20, 20}, {30, 25}, {-40, 30}, {50, 35}};
    float delay = 0;
    for (std::size_t i = 0; i < std::size(kSway); ++i) {
        ek::TweenOptions o{.ease = ek::Ease::SineInOut, .delay = delay};
        if (i + 1 == std::size(kSway)) {
            o.onComplete = [self] {
                if (auto balloon = self.lock()) balloon->removeFromParent();
            };
        }
        tweenTo(drifter, kSway[i].frames, {{ek::Prop::X, kSway[i].x}}, std::move(o));
        if (i == 2)
            tweenTo(drifter, 90, {{ek::Prop::Alpha, 0}},
                    {.ease = ek::Ease::SineInOut, .delay = delay});
        delay += kSway[i].frames;
    }
}

}  // namespace emberkin
