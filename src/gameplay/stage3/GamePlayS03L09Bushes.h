#pragma once
// One bush of the guessing level, with the dragon of its colour hiding behind
// the leaves (none for "Empty").
#include <functional>
#include <memory>
#include <string>

#include "engine/Container.h"
#include "engine/FrameAnimation.h"
#include "engine/Image.h"
#include "framework/ClassName.h"

namespace emberkin {

// The five dragons and the empty bush.
enum class DragonColor { Red, Blue, Green, Brown, Black, Empty };
// "Red", "Blue", "Green", "Brown", "Black" or "Empty".
const char* colorName(DragonColor color);

class GamePlayS03L09Bushes : public ek::Container {
  public:
    static constexpr float kHiddenX = 130;
    static constexpr float kHiddenY = 210;

    // check: asked when the bush is opened; true if it hides the asked dragon.
    GamePlayS03L09Bushes(DragonColor color, std::function<bool(DragonColor)> check);
    ~GamePlayS03L09Bushes() override;
    EMBERKIN_CLASS_NAME

    void showDragon(float frames = 30);
    void hideDragon(float frames = 30);
    void openBushes();
    void closeBushes();

    DragonColor color() const { return _color; }
    bool bushClickable() const { return _bushClickable; }
    // The dragon's frame of a colour ("" for "Empty").
    static std::string dragonFrame(DragonColor color);
    // Where the dragon's pivot stands when it peeks out.
    static ek::Point peekPosition(DragonColor color);
    // The red dragon's frame is also the aiming level's big body, drawn there
    // at 0.6: every dragon is shown at most as wide as the others so that the
    // leaves hide them all.
    static constexpr float kDragonBox = 150;
    static float fitScale(const ek::Image& dragon);

  protected:
    void onEnter() override;

  private:
    std::function<bool(DragonColor)> _check;
    DragonColor _color;
    std::shared_ptr<ek::Image> _dragonBody;
    std::shared_ptr<ek::FrameAnimation> _bush;
    bool _bushClickable = true;
};

}  // namespace emberkin
