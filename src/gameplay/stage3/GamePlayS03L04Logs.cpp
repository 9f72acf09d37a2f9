#include "gameplay/stage3/GamePlayS03L04Logs.h"

#include <numbers>

#include "assets/Assets.h"
#include "assets/BitmapDataCacher.h"
#include "assets/HitTest.h"
#include "engine/Runtime.h"
#include "gameplay/stage3/GamePlayS03L04.h"

namespace emberkin {

GamePlayS03L04Logs::GamePlayS03L04Logs(GamePlayS03L04* parentClass, int speed)
    : _parentClass(parentClass), _speed(speed) {
    setTouchable(false);
    addEventListener(ek::events::kAddedToStage, [this](ek::Event& e) {
        if (e.target() == this) onAdded();
    });
    addEventListener(ek::events::kRemovedFromStage, [this](ek::Event& e) {
        if (e.target() == this) onRemoved();
    });
}

GamePlayS03L04Logs::~GamePlayS03L04Logs() = default;

void GamePlayS03L04Logs::onAdded() {
    if (_built) return;
    _built = true;
    _treeLog = std::make_shared<ek::Image>(Assets::frame("GamePlay03WheelLogCache", "Wheel_Log"));
    _treeLog->setPivot(_treeLog->width() / 2, _treeLog->height() / 2);
    addChild(_treeLog);
    auto owner = weakAs<ek::DisplayObject>();
    ek::tweens().to(_treeLog, 60, {{ek::Prop::Rotation, float(2 * std::numbers::pi)}},
                    {.repeat = -1, .owner = owner});
    ek::tweens().to(_treeLog, float(_speed), {{ek::Prop::X, -kRollDistance}},
                    {.owner = owner, .onComplete = [owner] {
                         if (auto me = owner.lock()) me->removeFromParent();
                     }});
    _enterFrameId = addEventListener(ek::events::kEnterFrame, [this](ek::Event&) { hitTest(); });
}

void GamePlayS03L04Logs::onRemoved() {
    if (_enterFrameId) removeEventListener(_enterFrameId);
    _enterFrameId = 0;
    ek::tweens().killTweensOfTree(this);
}

void GamePlayS03L04Logs::hitTest() {
    const auto& dragon = _parentClass ? _parentClass->_dragonGreen : nullptr;
    if (!dragon || !_treeLog || !HitTest::simpleHitTestObject(*dragon, *_treeLog)) return;
    target1BitmapData =
        BitmapDataCacher::getBitmapData("GamePlay03DragonGreenCache", "Dragon_Green_Wings_0001");
    target2BitmapData = BitmapDataCacher::getBitmapData("GamePlay03WheelLogCache", "Wheel_Log");
    reallyCollide = HitTest::complexHitTestObject(*dragon, target1BitmapData.get(), *_treeLog,
                                                  target2BitmapData.get(), 1);
    if (!reallyCollide) return;
    removeEventListener(_enterFrameId);
    _enterFrameId = 0;
    _hit = true;
    Assets::getSound("punchSound");
    ek::tweens().killTweensOf(_treeLog.get());
    auto owner = weakAs<ek::DisplayObject>();
    ek::tweens().to(_treeLog, 30, {{ek::Prop::ScaleX, 0.1f}, {ek::Prop::ScaleY, 0.1f}},
                    {.ease = ek::Ease::BackIn, .owner = owner, .onComplete = [owner] {
                         if (auto me = owner.lock()) me->removeFromParent();
                     }});
    _parentClass->getHit();
}

}  // namespace emberkin
