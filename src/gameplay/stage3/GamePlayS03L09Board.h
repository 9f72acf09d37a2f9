#pragma once
// The question board: the dragon to find, on a wooden sign.
#include <memory>
#include <string>

#include "engine/Container.h"
#include "engine/Image.h"
#include "framework/ClassName.h"
#include "gameplay/stage3/GamePlayS03L09Bushes.h"

namespace emberkin {

class GamePlayS03L09Board : public ek::Container {
  public:
    explicit GamePlayS03L09Board(DragonColor color = DragonColor::Red);
    EMBERKIN_CLASS_NAME
    DragonColor color() const { return _color; }

  private:
    DragonColor _color;
    std::shared_ptr<ek::Image> _board;
    std::shared_ptr<ek::Image> _dragon;
};

}  // namespace emberkin
