#pragma once
// The quit dialog: a dimmed screen with Yes (leave the application) and No.
// Created once by the director; its pictures are built each time it is added
// and removed each time it is removed. They come from the welcome set, so the
// director opens the dialog only once that set has arrived: a dialog added
// before would be empty, invisible and still on top.
#include <functional>

#include "engine/Button.h"
#include "engine/Container.h"
#include "engine/Image.h"
#include "framework/ClassName.h"

namespace emberkin {

class QuitClass : public ek::Container {
  public:
    // onNo closes the dialog: the director that owns it hands it over, so the
    // dialog never reaches for its parent.
    explicit QuitClass(std::function<void()> onNo);
    EMBERKIN_CLASS_NAME
    // Whether the dialog's pictures are loaded, so that showing it shows it.
    static bool picturesLoaded();

  protected:
    void onEnter() override;
    void onLeave() override;

  private:
    std::function<void()> _onNo;
    std::shared_ptr<ek::Image> _backgroundBlackImage;
    std::shared_ptr<ek::Image> _backgroundImage;
    std::shared_ptr<ek::Button> _buttonNo;
    std::shared_ptr<ek::Button> _buttonYes;
};

}  // namespace emberkin
