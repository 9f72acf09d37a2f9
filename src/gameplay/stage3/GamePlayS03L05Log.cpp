/*
 * Watches for one log touching the dragon. onBuild() makes the picture, onEnter() starts hitTest()
 * on every frame, and hitTest() ends that loop itself once pixels meet. The dragon is held weakly,
 * so a log doesn't keep it alive.
 */
#include "gameplay/stage3/GamePlayS03L05Log.h"

#include "assets/Assets.h"
#include "assets/BitmapDataCacher.h"
#include "assets/HitTest.h"
#include "framework/Pictures.h"

namespace emberkin {

namespace {
const char* atlasOf(bool reverse) {
    return reverse ? "GamePlay03TreeLogRevCache" : "GamePlay03TreeLogCache";
}
const char* frameOf(bool reverse) {
    return reverse ? "Tree_Log_Rev" : "Tree_Log";
}
}  // namespace

GamePlayS03L05Log::GamePlayS03L05Log(std::weak_ptr<const ek::DisplayObject> dragon,
                                     std::function<void()> onHit, bool reverse)
    : _dragon(std::move(dragon)), _onHit(std::move(onHit)), _reverse(reverse) {
    untouchable(*this);
}

GamePlayS03L05Log::~GamePlayS03L05Log() = default;

void GamePlayS03L05Log::onBuild() {
    _treeLog = std::make_shared<ek::Image>(Assets::frame(atlasOf(_reverse), frameOf(_reverse)));
    pivoted(_treeLog, kBottomCentre);
    addChild(_treeLog);
}

void GamePlayS03L05Log::onEnter() {
    _testing = true;
    onEnterFrame([this] { hitTest(); });
}

void GamePlayS03L05Log::hitTest() {
    auto dragon = _dragon.lock();
    // The bounds check spares the pixel test on frames where the two are apart; a dragon that no
    // longer exists counts as no contact.
    if (!dragon || !HitTest::simpleHitTestObject(*dragon, *_treeLog)) return;
    // Always the dragon's first frame, whichever it shows.
    target1BitmapData =
        BitmapDataCacher::getBitmapData("GamePlay03DragonGreenCache", "Dragon_Green_Wings");
    // Same atlas and frame as _treeLog, so the pixels tested are those of the picture shown.
    target2BitmapData = BitmapDataCacher::getBitmapData(atlasOf(_reverse), frameOf(_reverse));
    reallyCollide = HitTest::complexHitTestObject(*dragon, target1BitmapData.get(), *_treeLog,
                                                  target2BitmapData.get(), 1);
    if (!reallyCollide) return;
    // Stopped before the callback, so this log reports at most once.
    stopEnterFrame();
    _testing = false;
    if (_onHit) _onHit();
}

}  // namespace emberkin
