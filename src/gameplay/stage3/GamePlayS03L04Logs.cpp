/*
 * Rolls a log to the left while testing it against the dragon each frame. A log that misses
 * removes itself at the end of its roll; one that hits stops testing, shrinks away and tells the
 * owner, so it reports one hit at most.
 */
#include "gameplay/stage3/GamePlayS03L04Logs.h"

#include <numbers>

#include "assets/Assets.h"
#include "assets/BitmapDataCacher.h"
#include "assets/HitTest.h"
#include "engine/Runtime.h"
#include "framework/Pictures.h"

namespace emberkin {

GamePlayS03L04Logs::GamePlayS03L04Logs(std::weak_ptr<const ek::Image> dragon,
                                       std::function<void()> onHit, int speed)
    : _dragon(std::move(dragon)), _onHit(std::move(onHit)), _speed(speed) {
    untouchable(*this);
}

GamePlayS03L04Logs::~GamePlayS03L04Logs() = default;

void GamePlayS03L04Logs::onBuild() {
    _treeLog = std::make_shared<ek::Image>(Assets::frame("GamePlay03WheelLogCache", "Wheel_Log"));
    pivoted(_treeLog, kCentre);
    addChild(_treeLog);
}

void GamePlayS03L04Logs::onEnter() {
    // A weak reference keeps the tween callback from holding the log alive; lock() then keeps it
    // alive through its own removal.
    auto owner = weakAs<ek::DisplayObject>();
    tweenTo(_treeLog, 60, {{ek::Prop::Rotation, float(2 * std::numbers::pi)}}, {.repeat = -1});
    // _speed is the roll's duration in frames, so a larger value gives a slower log: at 200 it
    // covers kRollDistance in 200 frames.
    tweenTo(_treeLog, float(_speed), {{ek::Prop::X, -kRollDistance}}, {.onComplete = [owner] {
                if (auto me = owner.lock()) me->removeFromParent();
            }});
    _testing = true;
    onEnterFrame([this] { hitTest(); });
}

void GamePlayS03L04Logs::hitTest() {
    auto dragon = _dragon.lock();
    if (!dragon || !_treeLog || !HitTest::simpleHitTestObject(*dragon, *_treeLog)) return;
    // The bitmaps are fetched only once the simple test has passed, which spares the costlier
    // comparison on frames where the two are apart.
    target1BitmapData =
        BitmapDataCacher::getBitmapData("GamePlay03DragonGreenCache", "Dragon_Green_Wings_0001");
    target2BitmapData = BitmapDataCacher::getBitmapData("GamePlay03WheelLogCache", "Wheel_Log");
    reallyCollide = HitTest::complexHitTestObject(*dragon, target1BitmapData.get(), *_treeLog,
                                                  target2BitmapData.get(), 1);
    if (!reallyCollide) return;
    stopEnterFrame();
    _testing = false;
    _hit = true;
    Assets::getSound("punchSound");
    // Ends both the spin and the roll; the roll's removal callback goes with it, so the shrink
    // below brings its own.
    ek::tweens().killTweensOf(_treeLog.get());
    auto owner = weakAs<ek::DisplayObject>();
    tweenTo(_treeLog, 30, {{ek::Prop::ScaleX, 0.1f}, {ek::Prop::ScaleY, 0.1f}},
            {.ease = ek::Ease::BackIn, .onComplete = [owner] {
                 if (auto me = owner.lock()) me->removeFromParent();
             }});
    if (_onHit) _onHit();
}

}  // namespace emberkin
