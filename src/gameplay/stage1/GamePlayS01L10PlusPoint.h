#pragma once
// The "+1" that rises and fades over the dragon for every caught egg.
#include <memory>

#include "engine/Container.h"
#include "engine/Image.h"

namespace emberkin {

class GamePlayS01L10;

class GamePlayS01L10PlusPoint : public ek::Container {
  public:
    explicit GamePlayS01L10PlusPoint(GamePlayS01L10* parentClass);
    const char* className() const override { return "GamePlayS01L10PlusPoint"; }

  private:
    void onAdded();
    GamePlayS01L10* _parentClass;
    std::shared_ptr<ek::Image> _plusText;
    bool _started = false;
};

}  // namespace emberkin
