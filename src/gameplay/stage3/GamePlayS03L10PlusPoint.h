#pragma once
// The points a bomb earned, rising and fading over it.
#include <memory>

#include "engine/Container.h"
#include "engine/TextField.h"

namespace emberkin {

class GamePlayS03L10PlusPoint : public ek::Container {
  public:
    explicit GamePlayS03L10PlusPoint(int value);
    const char* className() const override { return "GamePlayS03L10PlusPoint"; }
    int value() const { return _value; }

  protected:
    void onEnter() override;

  private:
    int _value;
    std::shared_ptr<ek::TextField> _pointTF;
};

}  // namespace emberkin
