#pragma once
// The credits scene: a picture and a Back button. Its picture is released
// when the scene is removed, however it is left.
#include "engine/Button.h"
#include "engine/Container.h"
#include "engine/Image.h"
#include "framework/ClassName.h"

namespace emberkin {

class CreditScreen : public ek::Container {
  public:
    CreditScreen();
    EMBERKIN_CLASS_NAME

  protected:
    void onEnter() override;
    void onLeave() override;

  private:
    void draw();
    std::shared_ptr<ek::Image> _backgroundImage;
    std::shared_ptr<ek::Button> _buttonBack;
    bool _removed = false;
};

}  // namespace emberkin
