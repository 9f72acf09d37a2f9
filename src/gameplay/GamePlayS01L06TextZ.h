#pragma once
// A "Z" balloon of the sleeping black dragon: it rises, grows, sways and fades,
// then removes itself from the level.
#include <memory>

#include "engine/Container.h"
#include "engine/Image.h"

namespace emberkin {

class GamePlayS01L06TextZ : public ek::Container {
  public:
    explicit GamePlayS01L06TextZ(ek::TexturePtr balloon);
    const char* className() const override { return "GamePlayS01L06TextZ"; }

  private:
    void onAdded();
    std::shared_ptr<ek::Image> _textImage;
    bool _started = false;
};

}  // namespace emberkin
