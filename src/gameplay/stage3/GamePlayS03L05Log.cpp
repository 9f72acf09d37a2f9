#include "gameplay/stage3/GamePlayS03L05Log.h"

#include "assets/Assets.h"
#include "assets/BitmapDataCacher.h"
#include "assets/HitTest.h"
#include "gameplay/stage3/GamePlayS03L05.h"

namespace emberkin {

namespace {
const char* atlasOf(bool reverse) {
    return reverse ? "GamePlay03TreeLogRevCache" : "GamePlay03TreeLogCache";
}
const char* frameOf(bool reverse) {
    return reverse ? "Tree_Log_Rev" : "Tree_Log";
}
}  // namespace

GamePlayS03L05Log::GamePlayS03L05Log(GamePlayS03L05* parentClass, bool reverse)
    : _parentClass(parentClass), _reverse(reverse) {
    setTouchable(false);
    addEventListener(ek::events::kAddedToStage, [this](ek::Event& e) {
        if (e.target() == this) onAdded();
    });
    addEventListener(ek::events::kRemovedFromStage, [this](ek::Event& e) {
        if (e.target() == this) onRemoved();
    });
}

GamePlayS03L05Log::~GamePlayS03L05Log() = default;

void GamePlayS03L05Log::onAdded() {
    if (_built) return;
    _built = true;
    _treeLog = std::make_shared<ek::Image>(Assets::frame(atlasOf(_reverse), frameOf(_reverse)));
    _treeLog->setPivot(_treeLog->width() / 2, _treeLog->height());
    addChild(_treeLog);
    _enterFrameId = addEventListener(ek::events::kEnterFrame, [this](ek::Event&) { hitTest(); });
}

void GamePlayS03L05Log::onRemoved() {
    if (_enterFrameId) removeEventListener(_enterFrameId);
    _enterFrameId = 0;
}

void GamePlayS03L05Log::hitTest() {
    const auto& dragon = _parentClass ? _parentClass->_dragonGreen : nullptr;
    if (!dragon || !HitTest::simpleHitTestObject(*dragon, *_treeLog)) return;
    // Always the dragon's first frame, whichever it shows.
    target1BitmapData =
        BitmapDataCacher::getBitmapData("GamePlay03DragonGreenCache", "Dragon_Green_Wings");
    target2BitmapData = BitmapDataCacher::getBitmapData(atlasOf(_reverse), frameOf(_reverse));
    reallyCollide = HitTest::complexHitTestObject(*dragon, target1BitmapData.get(), *_treeLog,
                                                  target2BitmapData.get(), 1);
    if (!reallyCollide) return;
    removeEventListener(_enterFrameId);
    _enterFrameId = 0;
    _parentClass->getHit();
}

}  // namespace emberkin
