/*
 * Builds a static stack: the base first, then each log above the last, with every image pivoted at
 * its bottom centre. A negative count gives a bare base.
 */
#include "gameplay/stage3/GamePlayS03L07Trees.h"

#include "assets/Assets.h"

namespace emberkin {

GamePlayS03L07Trees::GamePlayS03L07Trees(int totalLog) : _totalLog(totalLog < 0 ? 0 : totalLog) {
    _treeBase = std::make_shared<ek::Image>(Assets::frame("GamePlay03Atlas", "Tree_Base"));
    _treeBase->setPivot(_treeBase->width() / 2, _treeBase->height());
    addChild(_treeBase);
    for (int i = 0; i < _totalLog; ++i) {
        _treeLog = std::make_shared<ek::Image>(Assets::frame("GamePlay03TreeLogCache", "Tree_Log"));
        _treeLog->setPivot(_treeLog->width() / 2, _treeLog->height());
        // Log 0 stands at y -72, log 2 at -120.
        _treeLog->setPosition(2, -kLogStep * float(i) + kFirstLogY);
        addChild(_treeLog);
    }
}

}  // namespace emberkin
