/*
 * Builds a stump in its constructor from a base and logs stacked upwards, a negative count giving
 * the base alone.
 */
#include "gameplay/stage3/GamePlayS03L07Trees.h"

#include "assets/Assets.h"
#include "framework/Pictures.h"

namespace emberkin {

GamePlayS03L07Trees::GamePlayS03L07Trees(int totalLog) : _totalLog(totalLog < 0 ? 0 : totalLog) {
    _treeBase = std::make_shared<ek::Image>(Assets::frame("GamePlay03Atlas", "Tree_Base"));
    pivoted(_treeBase, kBottomCentre);
    addChild(_treeBase);
    for (int i = 0; i < _totalLog; ++i) {
        _treeLog = std::make_shared<ek::Image>(Assets::frame("GamePlay03TreeLogCache", "Tree_Log"));
        pivoted(_treeLog, kBottomCentre);
        // Up is negative y: three logs stand at -72, -96 and -120.
        _treeLog->setPosition(2, -kLogStep * float(i) + kFirstLogY);
        addChild(_treeLog);
    }
}

}  // namespace emberkin
