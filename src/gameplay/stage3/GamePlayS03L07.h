#pragma once
// Stage 3, level 7: move the black dragon from the lowest stump up to the
// highest, one height at a time.
#include <memory>
#include <vector>

#include "framework/LevelScene.h"

namespace emberkin {

class GamePlayS03L07Trees;
class GamePlayS03L07DragonBlack;

class GamePlayS03L07 : public LevelScene {
  public:
    static constexpr int kTrees = 5;

    GamePlayS03L07() : LevelScene(3, 7, LevelKind::Timed) {}

    int posNow() const { return _posNow; }
    // The stump of height rank r (0 lowest), or null.
    std::shared_ptr<GamePlayS03L07Trees> treeOfRank(int r) const;

  protected:
    void startGame() override;

  private:
    // While the dragon is hidden in smoke: puts it on the next stump.
    void dragonMove();
    void onTreeTouch(const GamePlayS03L07Trees& tree, ek::TouchEvent& te);

    std::shared_ptr<GamePlayS03L07DragonBlack> _dragonBlack;
    std::shared_ptr<GamePlayS03L07Trees> _tree;
    std::shared_ptr<ek::Container> _mcHolder;
    std::vector<int> _treePos{0, 1, 2, 3, 4};
    int _posNow = 1;
};

}  // namespace emberkin
