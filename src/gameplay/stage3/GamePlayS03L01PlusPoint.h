#pragma once
// The "+10" that rises and fades over the dragon of stage 3, level 1 when a
// fruit reaches the bag; it removes itself when it has faded.
#include <memory>

#include "engine/Container.h"
#include "engine/TextField.h"
#include "framework/ClassName.h"

namespace emberkin {

class GamePlayS03L01PlusPoint : public ek::Container {
  public:
    GamePlayS03L01PlusPoint();
    EMBERKIN_CLASS_NAME

  protected:
    void onEnter() override;

  private:
    std::shared_ptr<ek::TextField> _pointTF;
};

}  // namespace emberkin
