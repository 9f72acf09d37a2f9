#pragma once
// One egg thrown in level 10: it flies in a high arc from its edge until it
// touches the dragon's catch box (then sinks into the bag) or falls off the
// bottom of the screen.
#include <memory>
#include <string>

#include "engine/Container.h"
#include "engine/Image.h"
#include "engine/Tween.h"

namespace emberkin {

class GamePlayS01L10;

class GamePlayS01L10Eggs : public ek::Container {
  public:
    // direction: "left" or "right", the edge the egg is thrown from.
    explicit GamePlayS01L10Eggs(GamePlayS01L10* parentClass, const std::string& direction = "left");
    const char* className() const override { return "GamePlayS01L10Eggs"; }

    // The bounds of both objects, taken in the coordinates of the top of the
    // display tree, intersect.
    static bool simpleHitTestObject(const ek::DisplayObject& a, const ek::DisplayObject& b);

    const std::string& direction() const { return _direction; }
    bool flying() const { return _flying; }
    bool sinking() const { return _sinking; }
    const std::shared_ptr<ek::Image>& egg() const { return _eggs; }

  private:
    void onAdded();
    void onRemoved();
    void onFrame();
    void stopFrames();

    GamePlayS01L10* _parentClass;
    std::string _direction;
    std::shared_ptr<ek::Image> _eggs;
    ek::TweenPtr _flight;
    ek::ListenerId _frameListener = 0;
    bool _started = false;
    bool _flying = false;
    bool _sinking = false;
};

}  // namespace emberkin
