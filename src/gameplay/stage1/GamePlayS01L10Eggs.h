#pragma once
// One egg thrown in level 10: it flies in a high arc from its edge until it
// touches the dragon's catch box (then sinks into the bag) or falls off the
// bottom of the screen.
#include <functional>
#include <memory>

#include "engine/Container.h"
#include "engine/Image.h"
#include "engine/Tween.h"
#include "framework/ClassName.h"

namespace emberkin {

class GamePlayS01L10Eggs : public ek::Container {
  public:
    // The edge the egg is thrown from.
    enum class Side { Left, Right };

    // What an egg needs from its level.
    struct Links {
        // The dragon the egg sinks with, and the box that catches it.
        std::weak_ptr<const ek::DisplayObject> dragon;
        std::weak_ptr<const ek::DisplayObject> catchBox;
        // The egg has met the catch box.
        std::function<void()> onCatch;
        // The egg has sunk into the bag.
        std::function<void()> onInBag;
        // The egg fell off the bottom of the screen.
        std::function<void()> onLost;
    };

    explicit GamePlayS01L10Eggs(Links links, Side side = Side::Left);
    EMBERKIN_CLASS_NAME

    // The bounds of both objects, taken in the coordinates of the top of the
    // display tree, intersect.
    static bool simpleHitTestObject(const ek::DisplayObject& a, const ek::DisplayObject& b);

    bool flying() const { return _flying; }

  protected:
    void onBuild() override;
    void onEnter() override;
    void onLeave() override;

  private:
    void onFrame();
    void stopFrames();

    Links _links;
    Side _direction;
    std::shared_ptr<ek::Image> _eggs;
    ek::TweenPtr _flight;
    bool _flying = false;
    bool _sinking = false;
};

}  // namespace emberkin
