#pragma once
// A trunk of stage 3, level 5, its origin at its foot: 30 log slots stacked
// 24 points apart above the base, eight of them left empty from the gap slot.
#include <memory>

#include "engine/Container.h"
#include "engine/Image.h"

namespace emberkin {

class GamePlayS03L05;
class GamePlayS03L05Log;

class GamePlayS03L05Trees : public ek::Container {
  public:
    static constexpr int kSlots = 30;
    static constexpr int kGap = 8;

    GamePlayS03L05Trees(GamePlayS03L05* parentClass, int logHole = 0);
    ~GamePlayS03L05Trees() override;
    const char* className() const override { return "GamePlayS03L05Trees"; }

    int logHole() const { return _logHole; }

  private:
    void onAdded();
    std::shared_ptr<GamePlayS03L05Log> makeLog(int slot, bool reverse);

    GamePlayS03L05* _parentClass;
    int _logHole;
    std::shared_ptr<ek::Image> _treeBase;
    std::shared_ptr<GamePlayS03L05Log> _log;
    bool _built = false;
};

}  // namespace emberkin
