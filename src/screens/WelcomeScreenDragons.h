#pragma once
// One of the five title dragons: a "WelcomeAtlas" frame whose feet stay on the
// ground while it breathes and, now and then, jumps. The idle runs until the
// dragon leaves the stage.
#include <memory>
#include <string>

#include "engine/Container.h"
#include "engine/Image.h"
#include "framework/ClassName.h"

namespace emberkin {

class WelcomeScreenDragons : public ek::Container {
  public:
    explicit WelcomeScreenDragons(std::string color = "Dragon_Red");
    EMBERKIN_CLASS_NAME

    // Starts the endless idle (breaths, with a jump after one breath in five).
    void startAnimation();
    bool animating() const { return _animating; }
    const std::string& color() const { return _color; }
    const std::shared_ptr<ek::Image>& dragon() const { return _dragon; }

  protected:
    void onEnter() override;
    // Back to rest; the breathing and jumping stop with the scope.
    void onLeave() override;

  private:
    void build();
    void breathe();
    void afterBreath();
    void jump();
    void stopAnimation();

    std::string _color;
    std::shared_ptr<ek::Image> _dragon;
    float _groundY = 0;
    bool _animating = false;
};

}  // namespace emberkin
