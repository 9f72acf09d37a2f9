#include "gameplay/stage2/GamePlayS02L04TextPoint.h"

#include <algorithm>

#include "assets/Assets.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "gameplay/stage2/GamePlayS02L04.h"

namespace emberkin {

GamePlayS02L04TextPoint::GamePlayS02L04TextPoint(GamePlayS02L04* parentClass, int frame)
    : _parentClass(parentClass), _frame(std::clamp(frame, 0, 4)) {
    addEventListener(ek::events::kAddedToStage, [this](ek::Event& e) {
        if (e.target() == this) onAdded();
    });
    addEventListener(ek::events::kRemovedFromStage, [this](ek::Event& e) {
        if (e.target() == this) ek::tweens().killTweensOfTree(this);
    });
}

void GamePlayS02L04TextPoint::onAdded() {
    if (_built) return;
    _built = true;
    std::vector<ek::TexturePtr> frames;
    for (const char* name : {"0", "5", "10", "20", "25"})
        frames.push_back(Assets::frame("GamePlay02Atlas", name));
    _textPoint = std::make_shared<ek::FrameAnimation>(frames, 1);
    _textPoint->stop();
    _textPoint->setCurrentFrame(_frame);
    _textPoint->setPivot(_textPoint->width() / 2, _textPoint->height() / 2);
    _textPoint->setTouchable(false);
    addChild(_textPoint);
    auto owner = weakAs<ek::DisplayObject>();
    ek::tweens().to(_textPoint, 60, {{ek::Prop::Y, -50}}, {.owner = owner});
    ek::tweens().to(_textPoint, 60, {{ek::Prop::Alpha, 0}},
                    {.ease = ek::Ease::CubicIn, .owner = owner, .onComplete = [this] {
                         if (_parentClass) _parentClass->removeTextPoint(this);
                     }});
}

}  // namespace emberkin
