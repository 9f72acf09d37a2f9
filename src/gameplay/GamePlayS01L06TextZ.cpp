/*
 * Lets a picture float out of a container that itself stays put: the first time the container is
 * added to the stage, onAdded() starts a rise, growth from half to full size, five sways and a
 * fade on _textImage. When the last sway ends, the container removes itself from its parent.
 */
#include "gameplay/GamePlayS01L06TextZ.h"

#include "assets/Assets.h"
#include "engine/Runtime.h"

namespace emberkin {

GamePlayS01L06TextZ::GamePlayS01L06TextZ(ek::TexturePtr balloon)
    : _textImage(std::make_shared<ek::Image>(std::move(balloon))) {
    _textImage->setScale(0.5f);
    addChild(_textImage);
    addEventListener(ek::events::kAddedToStage, [this](ek::Event& e) {
        if (e.target() == this) onAdded();
    });
}

void GamePlayS01L06TextZ::onAdded() {
    if (_started) return;
    _started = true;
    Assets::getSound("dragonSleepSound");
    auto& tw = ek::tweens();
    auto self = weakAs<ek::DisplayObject>();
    tw.to(_textImage, 125, {{ek::Prop::Y, -100}}, {.ease = ek::Ease::SineIn, .owner = self});
    tw.to(_textImage, 120, {{ek::Prop::ScaleX, 1}, {ek::Prop::ScaleY, 1}},
          {.ease = ek::Ease::SineIn, .owner = self});
    // The sway: each move starts as the one before ends (15, 20, 25, 30, 35
    // frames); the fade sets in with the third.
    struct Sway {
        float x, frames;
    };
    constexpr Sway kSway[] = {{10, 15}, {-20, 20}, {30, 25}, {-40, 30}, {50, 35}};
    float delay = 0;
    for (std::size_t i = 0; i < std::size(kSway); ++i) {
        ek::TweenOptions o{.ease = ek::Ease::SineInOut, .delay = delay, .owner = self};
        if (i + 1 == std::size(kSway)) {
            o.onComplete = [self] {
                // lock() holds the container while it leaves its parent, which may own the last
                // other reference; if it is already gone, nothing happens.
                if (auto me = self.lock()) me->removeFromParent();
            };
        }
        tw.to(_textImage, kSway[i].frames, {{ek::Prop::X, kSway[i].x}}, std::move(o));
        // The third sway starts at 15 + 20 = 35; a fade of 90 frames from there ends at 125,
        // together with the last sway.
        if (i == 2)
            tw.to(_textImage, 90, {{ek::Prop::Alpha, 0}},
                  {.ease = ek::Ease::SineInOut, .delay = delay, .owner = self});
        delay += kSway[i].frames;
    }
}

}  // namespace emberkin
