#pragma once
// A "Z" balloon rising from a sleeping dragon of stage 2, level 10: it grows,
// sways and fades, then removes itself from its dragon.
#include <memory>

#include "engine/Container.h"
#include "engine/Image.h"

namespace emberkin {

class GamePlayS02L10Dragons;

class GamePlayS02L10TextZ : public ek::Container {
  public:
    explicit GamePlayS02L10TextZ(GamePlayS02L10Dragons* parentClass);
    const char* className() const override { return "GamePlayS02L10TextZ"; }
    GamePlayS02L10Dragons* owner() const { return _parentClass; }

  private:
    void onAdded();
    GamePlayS02L10Dragons* _parentClass;
    std::shared_ptr<ek::Image> _zText;
    bool _started = false;
};

}  // namespace emberkin
