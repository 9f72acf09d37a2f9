#pragma once
// The points of one shot of stage 2, level 4, rising and fading above the
// marker; it tells the level when it has faded, and the level removes it.
#include <functional>
#include <memory>

#include "engine/Container.h"
#include "engine/FrameAnimation.h"
#include "framework/ClassName.h"

namespace emberkin {

class GamePlayS02L04TextPoint : public ek::Container {
  public:
    // frame: 0 to 4 shows "0", "5", "10", "20" or "25".
    explicit GamePlayS02L04TextPoint(int frame = 0,
                                     std::function<void(GamePlayS02L04TextPoint&)> onFaded = {});
    EMBERKIN_CLASS_NAME
    int frame() const { return _frame; }

  private:
    void onBuild() override;
    void onEnter() override;

    std::function<void(GamePlayS02L04TextPoint&)> _onFaded;
    int _frame;
    std::shared_ptr<ek::FrameAnimation> _textPoint;
};

}  // namespace emberkin
