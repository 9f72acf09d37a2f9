/*
 * Shows one of five score pictures, lifts it by 50 while it fades, and then hands itself to a
 * callback so that its owner can take it away.
 */
#include "gameplay/stage2/GamePlayS02L04TextPoint.h"

#include <algorithm>

#include "assets/Assets.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "framework/Pictures.h"

namespace emberkin {

GamePlayS02L04TextPoint::GamePlayS02L04TextPoint(
    int frame, std::function<void(GamePlayS02L04TextPoint&)> onFaded)
    : _onFaded(std::move(onFaded)), _frame(std::clamp(frame, 0, 4)) {}

void GamePlayS02L04TextPoint::onBuild() {
    std::vector<ek::TexturePtr> frames;
    // The order must match the frame numbers given by the level's zones, where frame 4 goes with
    // 25 points.
    for (const char* name : {"0", "5", "10", "20", "25"})
        frames.push_back(Assets::frame("GamePlay02Atlas", name));
    _textPoint = std::make_shared<ek::FrameAnimation>(frames, 1);
    _textPoint->stop();
    _textPoint->setCurrentFrame(_frame);
    addChild(untouchable(pivoted(_textPoint, kCentre)));
}

void GamePlayS02L04TextPoint::onEnter() {
    tweenTo(_textPoint, 60, {{ek::Prop::Y, -50}});
    tweenTo(_textPoint, 60, {{ek::Prop::Alpha, 0}},
            {.ease = ek::Ease::CubicIn, .onComplete = [this] {
                 // The owner may destroy this object in the callback, so nothing may follow it
                 // here.
                 if (_onFaded) _onFaded(*this);
             }});
}

}  // namespace emberkin
