#pragma once
// The island map: five stage icons drop in; choosing an open stage makes it
// the current stage and leads to its comic the first time, to its level list
// afterwards. Once a stage is chosen, Back and the other icons are ignored.
#include <memory>
#include <vector>

#include "engine/Button.h"
#include "engine/Container.h"
#include "engine/Image.h"
#include "framework/ClassName.h"

namespace emberkin {

class StageHolder;

class StageScreen : public ek::Container {
  public:
    static constexpr int kStageCount = 5;

    StageScreen();
    EMBERKIN_CLASS_NAME

    bool clickAble() const { return _clickAble; }
    void setClickAble(bool on) { _clickAble = on; }
    // The icon of stage 1 to 5 once drawn, else nullptr.
    StageHolder* holder(int stage) const;

  protected:
    void onEnter() override;
    void onLeave() override;

  private:
    void draw();

    bool _clickAble = true;
    std::shared_ptr<ek::Image> _backgroundImage;
    std::shared_ptr<ek::Image> _islandImage;
    std::shared_ptr<ek::Button> _buttonBack;
    ek::ListenerId _backId = 0;
    std::vector<std::shared_ptr<StageHolder>> _holders;
    bool _drawn = false;
    bool _removed = false;
};

}  // namespace emberkin
