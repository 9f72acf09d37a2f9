/*
 * Burns a chain of rope segments one tween at a time. startBurn lights it, and burnStep runs again
 * as each segment finishes, until a tap has cleared _fired or the rope has run out. The first case
 * fades the fuse and pays by _fuseCount; the second plays the explosion and pays 0. Both end in
 * report, which lets only the first result through.
 */
#include "gameplay/stage3/GamePlayS03L10Bomb.h"

#include <string>

#include "assets/Assets.h"
#include "engine/Runtime.h"
#include "engine/TouchEvent.h"
#include "engine/Tween.h"
#include "framework/Pictures.h"
#include "gameplay/stage3/GamePlayS03L10PlusPoint.h"

namespace emberkin {

namespace {
constexpr const char* kAtlas = "GamePlay03Atlas";
constexpr float kClipFps = 15;
}  // namespace

// speed is the number of frames one segment takes, so a higher value burns slower: 30 segments
// last 150 frames at 5 and 270 at 9. Zero or less falls back to 5.
GamePlayS03L10Bomb::GamePlayS03L10Bomb(std::function<void(int)> onDone, int speed)
    : _onDone(std::move(onDone)), _speed(speed > 0 ? speed : 5) {
    _ropes.resize(kTotalRope);
    for (int k = kTotalRope; k >= 1; --k) {
        _rope = std::make_shared<ek::Image>(Assets::frame(kAtlas, "Rope"));
        pivoted(_rope, kBottomCentre);
        // Rope_30 sits lowest at -40 and Rope_1 highest at -40 - 9 * 29 = -301, so counting up
        // burns downwards.
        _rope->setPosition(0, -40 - kRopeStep * float(kTotalRope - k));
        _rope->setName("Rope_" + std::to_string(k));
        addChild(_rope);
        _ropes[k - 1] = _rope;
    }

    _bomb = std::make_shared<ek::FrameAnimation>(Assets::frames(kAtlas, "Bomb_"), kClipFps);
    _bomb->setName("Bomb");
    _bomb->setLoop(false);
    _bomb->stop();
    pivoted(_bomb, kCentre);
    addChild(_bomb);

    _fuse = std::make_shared<ek::FrameAnimation>(Assets::frames(kAtlas, "Fuse_"), kClipFps);
    _fuse->setLoop(true);
    pivoted(_fuse, kCentre);
    _fuse->setPosition(3, -315);
    untouchable(_fuse);
    _fuse->play();
    addChild(_fuse);
}

void GamePlayS03L10Bomb::onEnter() {
    addAnimation(_bomb);
    addAnimation(_fuse);
    // Taps count until the fuse is put out or burnt down.
    if (!_done && (_fired || _fuseCount == 0))
        _bombTouch = listen(*_bomb, ek::events::kTouch, [this](ek::Event& e) {
            auto& te = static_cast<ek::TouchEvent&>(e);
            if (te.phase() != ek::TouchPhase::Began || !_fired) return;
            unlisten(_bombTouch);
            _bombTouch = 0;
            // The segment under way still burns to its end; burnStep then sees the flag. A tap
            // during segment 25 earns 25 - 10 = 15, and one during segment 30 still earns 20.
            _fired = false;
        });
    listen(*_bomb, ek::events::kComplete, [this](ek::Event&) {
        Assets::getSound("explosionSound");
        _bomb->pause();
        _bomb->setVisible(false);
        report(0);
    });
}

std::shared_ptr<ek::Image> GamePlayS03L10Bomb::rope(int k) const {
    if (k < 1 || k > kTotalRope) return nullptr;
    return _ropes[k - 1];
}

void GamePlayS03L10Bomb::startBurn() {
    // A tap clears _fired before _done is set, so the count is what stops the fuse from being lit
    // again in between.
    if (_fired || _done || _fuseCount > 0) return;
    _fired = true;
    burnStep();
}

void GamePlayS03L10Bomb::stopTweens() {
    auto& tw = ek::tweens();
    if (_mcHolder) tw.killTweensOf(_mcHolder.get());
    tw.killTweensOf(_fuse.get());
}

void GamePlayS03L10Bomb::burnStep() {
    if (!_fired) {
        putOut();
        return;
    }
    ++_fuseCount;
    if (_fuseCount <= _totalRope) {
        _mcHolder = _ropes[_fuseCount - 1];
        tweenTo(_mcHolder, float(_speed), {{ek::Prop::ScaleY, 0}});
        tweenTo(_fuse, float(_speed), {{ek::Prop::Y, _fuse->y() + kRopeStep}},
                {.onComplete = [this] { burnStep(); }});
        return;
    }
    explode();
}

void GamePlayS03L10Bomb::explode() {
    _fired = false;
    if (_bombTouch) unlisten(_bombTouch);
    _bombTouch = 0;
    _fuse->setVisible(false);
    _bomb->setCurrentFrame(0);
    _bomb->play();
}

void GamePlayS03L10Bomb::putOut() {
    // Must come before the fade, which is itself a tween of _fuse and would be killed too.
    stopTweens();
    tweenTo(_fuse, 15, {{ek::Prop::Alpha, 0}}, {.onComplete = [this] {
                Assets::getSound("magicalSweepSound");
                report(GamePlayS03L10Bomb::pointsFor(_fuseCount));
            }});
}

void GamePlayS03L10Bomb::report(int points) {
    if (_done) return;
    // Flag and points are stored before _onDone runs, so it can already read them.
    _done = true;
    _currentPoints = points;
    addChild(std::make_shared<GamePlayS03L10PlusPoint>(points));
    if (_onDone) _onDone(points);
}

}  // namespace emberkin
