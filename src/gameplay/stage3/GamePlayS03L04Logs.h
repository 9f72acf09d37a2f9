#pragma once
// A log rolling in from the right in stage 3, level 4. Every frame its bounds
// and then its pixels are tested against the dragon's; it hits at most once.
#include <memory>

#include "engine/Container.h"
#include "engine/Image.h"
#include "engine/PixelImage.h"

namespace emberkin {

class GamePlayS03L04;

class GamePlayS03L04Logs : public ek::Container {
  public:
    static constexpr float kRollDistance = 1140;

    explicit GamePlayS03L04Logs(GamePlayS03L04* parentClass, int speed = 130);
    ~GamePlayS03L04Logs() override;
    const char* className() const override { return "GamePlayS03L04Logs"; }

    const std::shared_ptr<ek::Image>& picture() const { return _treeLog; }
    bool testing() const { return _enterFrameId != 0; }
    bool hit() const { return _hit; }

  private:
    void onAdded();
    void onRemoved();
    void hitTest();

    GamePlayS03L04* _parentClass;
    int _speed;
    std::shared_ptr<ek::Image> _treeLog;
    std::shared_ptr<const ek::PixelImage> target1BitmapData, target2BitmapData;
    bool reallyCollide = false;
    bool _built = false;
    bool _hit = false;
    ek::ListenerId _enterFrameId = 0;
};

}  // namespace emberkin
