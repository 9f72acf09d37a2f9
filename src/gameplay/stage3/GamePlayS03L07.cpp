/*
 * Sets out five stumps of different heights in random order and moves the dragon up them by rank.
 * A touch on the stump named for _posNow calls dragonHide(); the dragon was given dragonMove() as
 * its callback, and that puts it on the stump and raises _posNow. Stumps are found by name, so
 * treeName() is the link between rank and display object.
 */
#include "gameplay/stage3/GamePlayS03L07.h"

#include <string>

#include "framework/TimerClass.h"
#include "gameplay/stage3/GamePlayS03L07DragonBlack.h"
#include "gameplay/stage3/GamePlayS03L07Trees.h"

namespace emberkin {

namespace {
constexpr float kGroundY = 710;
constexpr float kDragonAboveGround = 158;  // the dragon's centre over the bare base
constexpr float kRankStep = 48;            // two logs a rank
constexpr float kSideStep = 10;

std::string treeName(int rank) {
    return "Tree_" + std::to_string(rank);
}
}  // namespace

std::shared_ptr<GamePlayS03L07Trees> GamePlayS03L07::treeOfRank(int r) const {
    return std::dynamic_pointer_cast<GamePlayS03L07Trees>(getChildByName(treeName(r)));
}

void GamePlayS03L07::startGame() {
    addTimerCounter();
    for (int i = 0; i < kTrees; ++i) {
        // _treePos holds the ranks not yet placed. Each draw is erased, so every rank occurs
        // exactly once, whatever the order from left to right.
        const int k = randomInt(int(_treePos.size()));
        const int rank = _treePos[k];
        _treePos.erase(_treePos.begin() + k);
        _tree = std::make_shared<GamePlayS03L07Trees>(2 * rank);
        _tree->setName(treeName(rank));
        _tree->setPosition(150.0f * float(i) + 340, kGroundY);
        std::weak_ptr<GamePlayS03L07Trees> weak = _tree;
        listen(*_tree, ek::events::kTouch, [this, weak](ek::Event& e) {
            if (auto t = weak.lock()) onTreeTouch(*t, static_cast<ek::TouchEvent&>(e));
        });
        addChild(_tree);
    }
    _dragonBlack = std::make_shared<GamePlayS03L07DragonBlack>([this] { dragonMove(); });
    auto lowest = treeOfRank(0);
    _dragonBlack->setPosition(lowest ? lowest->x() - kSideStep : 0, kGroundY - kDragonAboveGround);
    addChild(_dragonBlack);
    _posNow = 1;
}

void GamePlayS03L07::onTreeTouch(const GamePlayS03L07Trees& tree, ek::TouchEvent& te) {
    if (te.phase() != ek::TouchPhase::Began) return;
    // Touches on any other stump are ignored. After the last move _posNow is 5, which no stump is
    // named for.
    if (tree.name() == treeName(_posNow)) _dragonBlack->dragonHide();
}

void GamePlayS03L07::dragonMove() {
    _mcHolder = std::dynamic_pointer_cast<ek::Container>(getChildByName(treeName(_posNow)));
    if (!_mcHolder) return;
    // The side has to be chosen before x changes: coming from the left the dragon faces right and
    // stops 10 short of the stump's centre, coming from the right it does the reverse.
    if (_dragonBlack->x() < _mcHolder->x()) {
        _dragonBlack->toRight();
        _dragonBlack->setX(_mcHolder->x() - kSideStep);
    } else {
        _dragonBlack->toLeft();
        _dragonBlack->setX(_mcHolder->x() + kSideStep);
    }
    // Rank 3 gives 710 - 158 - 144 = 408, measured from the ground and not from the dragon's
    // previous height.
    _dragonBlack->setY(kGroundY - kDragonAboveGround - kRankStep * float(_posNow));
    // The dragon starts on rank 0 with _posNow at 1, so the fourth move brings it to 5 and ends
    // the level.
    if (++_posNow == kTrees) {
        _timer->stopTimer();
        endLevel({.complete = true});
    }
}

}  // namespace emberkin
