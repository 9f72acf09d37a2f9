#include "gameplay/stage3/GamePlayS03L05Trees.h"

#include "assets/Assets.h"
#include "framework/Pictures.h"
#include "gameplay/stage3/GamePlayS03L05Log.h"

namespace emberkin {

GamePlayS03L05Trees::GamePlayS03L05Trees(std::weak_ptr<const ek::DisplayObject> dragon,
                                         std::function<void()> onHit, int logHole)
    : _dragon(std::move(dragon)), _onHit(std::move(onHit)), _logHole(logHole) {
    untouchable(*this);
}

GamePlayS03L05Trees::~GamePlayS03L05Trees() = default;

std::shared_ptr<GamePlayS03L05Log> GamePlayS03L05Trees::makeLog(int slot, bool reverse) {
    _log = std::make_shared<GamePlayS03L05Log>(_dragon, _onHit, reverse);
    _log->setPosition(2, -24.0f * slot - 72);
    return _log;
}

void GamePlayS03L05Trees::onBuild() {
    // Above the gap each new log goes beneath the one before; then the base,
    // then the logs below the gap in slot order.
    for (int i = _logHole + kGap; i < kSlots; ++i) addChildAt(makeLog(i, true), 0);
    _treeBase = std::make_shared<ek::Image>(Assets::frame("GamePlay03Atlas", "Tree_Base"));
    pivoted(_treeBase, kBottomCentre);
    addChild(_treeBase);
    for (int i = 0; i < _logHole && i < kSlots; ++i) addChild(makeLog(i, false));
}

}  // namespace emberkin
