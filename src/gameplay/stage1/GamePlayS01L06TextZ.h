#pragma once
// A "Z" balloon of the sleeping black dragon: only the picture drifts, so the
// balloon stays where the level put it.
#include "framework/ClassName.h"
#include "framework/ZBalloon.h"

namespace emberkin {

class GamePlayS01L06TextZ : public ZBalloon {
  public:
    explicit GamePlayS01L06TextZ(ek::TexturePtr balloon);
    EMBERKIN_CLASS_NAME

  protected:
    void onRise() override;
};

}  // namespace emberkin
