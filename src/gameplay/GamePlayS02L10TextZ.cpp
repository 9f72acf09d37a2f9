/*
 * Places a half-size picture, pivoted at its centre and deaf to touches, and animates it once on
 * reaching the stage. The picture only grows; the rise, the sways and the fade act on the
 * container itself, which leaves its parent when the last sway ends.
 */
#include "gameplay/GamePlayS02L10TextZ.h"

#include <iterator>

#include "assets/Assets.h"
#include "engine/Runtime.h"

namespace emberkin {

GamePlayS02L10TextZ::GamePlayS02L10TextZ(GamePlayS02L10Dragons* parentClass)
    : _parentClass(parentClass),
      _zText(std::make_shared<ek::Image>(Assets::frame("GamePlay02Atlas", "Text_Baloon_Z"))) {
    // Taken before the scale is set, since width() and height() count the scale.
    _zText->setPivot(_zText->width() / 2, _zText->height() / 2);
    _zText->setScale(0.5f);
    _zText->setTouchable(false);
    addChild(_zText);
    setTouchable(false);
    addEventListener(ek::events::kAddedToStage, [this](ek::Event& e) {
        if (e.target() == this) onAdded();
    });
}

void GamePlayS02L10TextZ::onAdded() {
    if (_started) return;
    _started = true;
    auto& tw = ek::tweens();
    auto self = weakAs<ek::DisplayObject>();
    // The container is the target here, so the X and Y values are positions in its parent: it
    // rises to Y -100 wherever it began.
    auto me = sharedAs<ek::DisplayObject>();
    tw.to(me, 125, {{ek::Prop::Y, -100}}, {.ease = ek::Ease::SineIn, .owner = self});
    tw.to(_zText, 120, {{ek::Prop::ScaleX, 1}, {ek::Prop::ScaleY, 1}},
          {.ease = ek::Ease::SineIn, .owner = self});
    // Each sway starts as the one before ends; the fade sets in with the third.
    struct Sway {
        float x, frames;
    };
    constexpr Sway kSway[] = {{10, 15}, {-20, 20}, {30, 25}, {-40, 30}, {50, 35}};
    float delay = 0;
    for (std::size_t i = 0; i < std::size(kSway); ++i) {
        ek::TweenOptions o{.ease = ek::Ease::SineInOut, .delay = delay, .owner = self};
        if (i + 1 == std::size(kSway)) {
            o.onComplete = [self] {
                if (auto balloon = self.lock()) balloon->removeFromParent();
            };
        }
        tw.to(me, kSway[i].frames, {{ek::Prop::X, kSway[i].x}}, std::move(o));
        if (i == 2)
            tw.to(me, 90, {{ek::Prop::Alpha, 0}},
                  {.ease = ek::Ease::SineInOut, .delay = delay, .owner = self});
        delay += kSway[i].frames;
    }
}

}  // namespace emberkin
