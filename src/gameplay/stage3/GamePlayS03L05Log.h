#pragma once
// One log of a trunk in stage 3, level 5. From the moment it is on the stage
// it tests itself against the dragon every frame, bounds first, then pixels.
#include <memory>

#include "engine/Container.h"
#include "engine/Image.h"
#include "engine/PixelImage.h"

namespace emberkin {

class GamePlayS03L05;

class GamePlayS03L05Log : public ek::Container {
  public:
    explicit GamePlayS03L05Log(GamePlayS03L05* parentClass, bool reverse = false);
    ~GamePlayS03L05Log() override;
    const char* className() const override { return "GamePlayS03L05Log"; }

    const std::shared_ptr<ek::Image>& picture() const { return _treeLog; }
    bool reversed() const { return _reverse; }
    bool testing() const { return _enterFrameId != 0; }

  private:
    void onAdded();
    void onRemoved();
    void hitTest();

    GamePlayS03L05* _parentClass;
    bool _reverse;
    std::shared_ptr<ek::Image> _treeLog;
    std::shared_ptr<const ek::PixelImage> target1BitmapData, target2BitmapData;
    bool reallyCollide = false;
    bool _built = false;
    ek::ListenerId _enterFrameId = 0;
};

}  // namespace emberkin
