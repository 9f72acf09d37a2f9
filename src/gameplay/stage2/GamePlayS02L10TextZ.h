#pragma once
// A "Z" balloon rising from a sleeping dragon of stage 2, level 10: the whole
// balloon drifts away from its dragon.
#include "framework/ClassName.h"
#include "framework/ZBalloon.h"

namespace emberkin {

class GamePlayS02L10TextZ : public ZBalloon {
  public:
    GamePlayS02L10TextZ();
    EMBERKIN_CLASS_NAME
};

}  // namespace emberkin
