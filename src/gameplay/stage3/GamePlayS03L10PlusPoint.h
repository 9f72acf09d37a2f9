#pragma once
// The points a bomb earned, rising and fading over it.
#include <memory>

#include "engine/Container.h"
#include "engine/TextField.h"

namespace emberkin {

class GamePlayS03L10Bomb;

class GamePlayS03L10PlusPoint : public ek::Container {
  public:
    GamePlayS03L10PlusPoint(GamePlayS03L10Bomb* bomb, int value);
    const char* className() const override { return "GamePlayS03L10PlusPoint"; }
    int value() const { return _value; }

  private:
    void onAdded();
    GamePlayS03L10Bomb* _bomb;
    int _value;
    std::shared_ptr<ek::TextField> _pointTF;
    bool _started = false;
};

}  // namespace emberkin
