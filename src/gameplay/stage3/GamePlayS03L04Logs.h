#pragma once
// A log rolling in from the right in stage 3, level 4. Every frame its bounds
// and then its pixels are tested against the dragon's; it hits at most once.
#include <functional>
#include <memory>

#include "engine/Container.h"
#include "engine/Image.h"
#include "engine/PixelImage.h"
#include "framework/ClassName.h"

namespace emberkin {

class GamePlayS03L04Logs : public ek::Container {
  public:
    // Our hitTest() below is the per-frame collision check; the display
    // tree's hit test must stay visible beside it.
    using ek::Container::hitTest;
    static constexpr float kRollDistance = 1140;

    // dragon: what the log is tested against; onHit: it has really touched it.
    GamePlayS03L04Logs(std::weak_ptr<const ek::Image> dragon, std::function<void()> onHit,
                       int speed = 130);
    ~GamePlayS03L04Logs() override;
    EMBERKIN_CLASS_NAME

    const std::shared_ptr<ek::Image>& picture() const { return _treeLog; }
    bool hit() const { return _hit; }

  protected:
    void onBuild() override;
    void onEnter() override;

  private:
    void hitTest();

    std::weak_ptr<const ek::Image> _dragon;
    std::function<void()> _onHit;
    int _speed;
    std::shared_ptr<ek::Image> _treeLog;
    std::shared_ptr<const ek::PixelImage> target1BitmapData, target2BitmapData;
    bool reallyCollide = false;
    bool _hit = false;
    bool _testing = false;
};

}  // namespace emberkin
