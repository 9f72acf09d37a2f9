#pragma once
// One log of a trunk in stage 3, level 5. From the moment it is on the stage
// it tests itself against the dragon every frame, bounds first, then pixels.
#include <functional>
#include <memory>

#include "engine/Container.h"
#include "engine/Image.h"
#include "engine/PixelImage.h"
#include "framework/ClassName.h"

namespace emberkin {

class GamePlayS03L05Log : public ek::Container {
  public:
    // Our hitTest() below is the per-frame collision check; the display
    // tree's hit test must stay visible beside it.
    using ek::Container::hitTest;
    // dragon: what the log is tested against; onHit: it has really touched it.
    GamePlayS03L05Log(std::weak_ptr<const ek::DisplayObject> dragon, std::function<void()> onHit,
                      bool reverse = false);
    ~GamePlayS03L05Log() override;
    EMBERKIN_CLASS_NAME

    const std::shared_ptr<ek::Image>& picture() const { return _treeLog; }

  protected:
    void onBuild() override;
    void onEnter() override;

  private:
    void hitTest();

    std::weak_ptr<const ek::DisplayObject> _dragon;
    std::function<void()> _onHit;
    bool _reverse;
    std::shared_ptr<ek::Image> _treeLog;
    std::shared_ptr<const ek::PixelImage> target1BitmapData, target2BitmapData;
    bool reallyCollide = false;
    bool _testing = false;
};

}  // namespace emberkin
