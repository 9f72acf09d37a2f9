/*
 * Plays an opening leap onto a rock and then a repeated stomp that drives the rock down. Each
 * accepted press runs onPush, impact and stompDone in turn, linked by tween callbacks, and
 * _gameStatus refuses presses until the chain is over. Dragon and rock sink by the same amount, so
 * they stay together. The last stomp stops the timer and ends the level.
 */
#include "gameplay/stage2/GamePlayS02L07.h"

#include "engine/Runtime.h"
#include "framework/Pictures.h"
#include "framework/TimerClass.h"

namespace emberkin {

namespace {
constexpr float kDragonX = 430, kDragonY = 710;
constexpr float kStompDepth = 25;
}  // namespace

void GamePlayS02L07::startGame() {
    addTimerCounter();

    // The burrow without its last two frames, closed by its second frame
    // again: out of the ground, up, and landing.
    auto burrow = framesOf("DragonWalkCycleAtlas", "Dragon_Brown_Burrow_Cut_");
    if (burrow.size() > 3) burrow.resize(3);
    // The frames now run 0, 1, 2, 1, matching the four durations below, which add up to one
    // second.
    if (burrow.size() > 1) burrow.push_back(burrow[1]);
    _dragonBrown = std::make_shared<ek::FrameAnimation>(burrow, 10);
    const float frameSeconds[] = {0.1f, 0.2f, 0.5f, 0.2f};
    for (int i = 0; i < 4 && i < _dragonBrown->numFrames(); ++i)
        _dragonBrown->setFrameDuration(i, frameSeconds[i]);
    _dragonBrown->setLoop(false);
    _dragonBrown->stop();
    addAnimation(_dragonBrown);
    pivoted(_dragonBrown, kBottomCentre);
    _dragonBrown->setPosition(kDragonX, kDragonY);
    addChild(decoration(_dragonBrown));

    _rockTotem = addDecoration("Rock_Totem", 550, 310);
    _rockTotem->setName("RockTotem");
    // Added after the dragon and the rock, so it is drawn in front of them.
    addDecoration("Fake_Masking_Grass", 654, 750, {0.5f, 1});

    _rockEffect = std::make_shared<ek::FrameAnimation>(
        framesOf("DragonWalkCycleAtlas", "Dragon_Brown_Burrow_Ground_"), 10);
    for (int i = 0; i < _rockEffect->numFrames(); ++i) _rockEffect->setFrameDuration(i, 0.1f);
    _rockEffect->setLoop(false);
    _rockEffect->stop();
    _rockEffect->setVisible(false);
    _rockEffect->setPosition(520, 600);
    addAnimation(_rockEffect);
    listen(*_rockEffect, ek::events::kComplete,
           [this](ek::Event&) { _rockEffect->setVisible(false); });
    addChild(decoration(_rockEffect));

    _buttonPush = std::make_shared<ek::Button>(frameOf("ButtonAtlas", "Button_Push_0001"),
                                               frameOf("ButtonAtlas", "Button_Push_0002"));
    _buttonPush->setName("ButtonPush");
    _buttonPush->setPosition(830, 590);
    listen(*_buttonPush, ek::events::kTouch, [this](ek::Event& e) {
        if (static_cast<ek::TouchEvent&>(e).phase() == ek::TouchPhase::Began) onPush();
    });
    addChild(_buttonPush);
}

void GamePlayS02L07::onFirstTouch(ek::TouchEvent&) {
    listen(*_dragonBrown, ek::events::kComplete, [this](ek::Event&) {
        // Only the end of the opening leap may open play; any later completion is ignored.
        if (_gameStatus != Status::Ready) return;
        _dragonBrown->stop();
        _gameStatus = Status::Playing;
    });
    playAnimation(_dragonBrown);
    delayedCall(
        0.3f, [] { playSound("dragonWalkRedSound"); }, true);
    // At 60 frames a second the delay of 18 is 0.3 seconds, the length of the first two frames,
    // and the 30 frames of travel fill the 0.5 seconds of the third.
    tweenTo(_dragonBrown, 30, {{ek::Prop::X, kDragonX + 200}}, {.delay = 18});
    tweenTo(_dragonBrown, 20, {{ek::Prop::Y, kDragonY - 450}},
            {.ease = ek::Ease::CubicOut, .delay = 18});
    // Takes over when the rise ends, 18 + 20 = 38, and finishes with the sideways move at 48. The
    // dragon peaks at y 260 and settles on the rock at 330.
    tweenTo(_dragonBrown, 10, {{ek::Prop::Y, kDragonY - 380}},
            {.ease = ek::Ease::CubicIn, .delay = 38});
}

void GamePlayS02L07::onPush() {
    if (_gameStatus != Status::Playing) return;
    _gameStatus = Status::Animation;
    // Read afresh on each press because every stomp leaves the dragon 25 lower: 330 for the first,
    // 355 for the second.
    const float standY = _dragonBrown->y();
    tweenTo(_dragonBrown, 6, {{ek::Prop::Y, standY - 50}}, {.ease = ek::Ease::CubicOut});
    tweenTo(_dragonBrown, 3, {{ek::Prop::Y, standY}},
            {.ease = ek::Ease::CubicIn, .delay = 6, .onComplete = [this] { impact(); }});
}

void GamePlayS02L07::impact() {
    playSound("groundWoodSound");
    tweenTo(_dragonBrown, 3, {{ek::Prop::Y, _dragonBrown->y() + kStompDepth}},
            {.ease = ek::Ease::CubicOut});
    // Same length, depth and easing as the dragon's tween above, so its feet do not part from the
    // rock. Play resumes from this callback, once the rock has settled.
    tweenTo(_rockTotem, 3, {{ek::Prop::Y, _rockTotem->y() + kStompDepth}},
            {.ease = ek::Ease::CubicOut, .onComplete = [this] { stompDone(); }});
    // A full stomp takes only 12 frames, so the effect may still be running from the previous one
    // and is set back before it replays.
    _rockEffect->stop();
    _rockEffect->setCurrentFrame(1);
    _rockEffect->setVisible(true);
    playAnimation(_rockEffect);
}

void GamePlayS02L07::stompDone() {
    ++_currentPoints;
    // Fifteen stomps sink the rock 375 points in all. On the last one the status stays Animation,
    // so further presses are refused.
    if (_currentPoints >= _totalPoints) {
        _timer->stopTimer();
        endLevel({.complete = true});
    } else {
        _gameStatus = Status::Playing;
    }
}

}  // namespace emberkin
