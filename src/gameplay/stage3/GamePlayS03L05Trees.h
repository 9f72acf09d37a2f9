#pragma once
// A trunk of stage 3, level 5, its origin at its foot: 30 log slots stacked
// 24 points apart above the base, eight of them left empty from the gap slot.
#include <functional>
#include <memory>

#include "engine/Container.h"
#include "engine/Image.h"
#include "framework/ClassName.h"

namespace emberkin {

class GamePlayS03L05Log;

class GamePlayS03L05Trees : public ek::Container {
  public:
    static constexpr int kSlots = 30;
    static constexpr int kGap = 8;

    // dragon and onHit go to every log (see GamePlayS03L05Log).
    GamePlayS03L05Trees(std::weak_ptr<const ek::DisplayObject> dragon, std::function<void()> onHit,
                        int logHole = 0);
    ~GamePlayS03L05Trees() override;
    EMBERKIN_CLASS_NAME

  protected:
    void onBuild() override;

  private:
    std::shared_ptr<GamePlayS03L05Log> makeLog(int slot, bool reverse);

    std::weak_ptr<const ek::DisplayObject> _dragon;
    std::function<void()> _onHit;
    int _logHole;
    std::shared_ptr<ek::Image> _treeBase;
    std::shared_ptr<GamePlayS03L05Log> _log;
};

}  // namespace emberkin
