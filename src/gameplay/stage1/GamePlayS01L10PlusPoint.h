#pragma once
// The "+1" that rises and fades over the dragon for every caught egg; it
// removes itself when it has faded.
#include <memory>

#include "engine/Container.h"
#include "engine/Image.h"
#include "framework/ClassName.h"

namespace emberkin {

class GamePlayS01L10PlusPoint : public ek::Container {
  public:
    GamePlayS01L10PlusPoint();
    EMBERKIN_CLASS_NAME

  protected:
    void onEnter() override;

  private:
    std::shared_ptr<ek::Image> _plusText;
};

}  // namespace emberkin
