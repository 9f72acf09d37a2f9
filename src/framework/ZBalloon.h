#pragma once
// A "Z" balloon of a sleeping dragon: it rises, grows, sways and fades, then
// removes itself from its parent.
#include <memory>

#include "engine/Container.h"
#include "engine/Image.h"
#include "framework/ClassName.h"

namespace emberkin {

class ZBalloon : public ek::Container {
  public:
    struct Options {
        // Picture pivot in its centre, and neither it nor the balloon takes touches.
        bool centred = false;
        // The whole balloon drifts (moves away from where it was put); otherwise
        // only the picture drifts inside it.
        bool driftWhole = false;
    };

    ZBalloon(ek::TexturePtr picture, Options options);
    EMBERKIN_CLASS_NAME

  protected:
    // Runs once, as the balloon first reaches the stage and before it starts to rise.
    virtual void onRise() {}

  protected:
    void onBuild() override;
    void onEnter() override;

  private:
    std::shared_ptr<ek::Image> _picture;
    bool _driftWhole;
};

}  // namespace emberkin
