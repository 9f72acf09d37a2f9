#pragma once
// The points a bomb earned, rising and fading over it.
#include <memory>

#include "engine/Container.h"
#include "engine/TextField.h"
#include "framework/ClassName.h"

namespace emberkin {

class GamePlayS03L10PlusPoint : public ek::Container {
  public:
    explicit GamePlayS03L10PlusPoint(int value);
    EMBERKIN_CLASS_NAME
    int value() const { return _value; }

  protected:
    void onEnter() override;

  private:
    int _value;
    std::shared_ptr<ek::TextField> _pointTF;
};

}  // namespace emberkin
