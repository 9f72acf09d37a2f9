#pragma once
// One bush of the guessing level, with the dragon of its colour hiding behind
// the leaves (none for "Empty").
#include <memory>
#include <string>

#include "engine/Container.h"
#include "engine/FrameAnimation.h"
#include "engine/Image.h"

namespace emberkin {

class GamePlayS03L09;

class GamePlayS03L09Bushes : public ek::Container {
  public:
    static constexpr float kHiddenX = 130;
    static constexpr float kHiddenY = 210;

    GamePlayS03L09Bushes(GamePlayS03L09* parent, std::string color);
    ~GamePlayS03L09Bushes() override;
    const char* className() const override { return "GamePlayS03L09Bushes"; }

    void showDragon(float frames = 30);
    void hideDragon(float frames = 30);
    void openBushes();
    void closeBushes();

    const std::string& color() const { return _color; }
    bool bushClickable() const { return _bushClickable; }
    const std::shared_ptr<ek::Image>& dragonBody() const { return _dragonBody; }
    const std::shared_ptr<ek::FrameAnimation>& bush() const { return _bush; }
    // The dragon's frame of a colour ("" for "Empty").
    static std::string dragonFrame(const std::string& color);
    // Where the dragon's pivot stands when it peeks out.
    static ek::Point peekPosition(const std::string& color);
    // The red dragon's frame is also the aiming level's big body, drawn there
    // at 0.6: every dragon is shown at most as wide as the others so that the
    // leaves hide them all.
    static constexpr float kDragonBox = 150;
    static float fitScale(const ek::Image& dragon);

  private:
    GamePlayS03L09* _parent;
    std::string _color;
    std::shared_ptr<ek::Image> _dragonBody;
    std::shared_ptr<ek::FrameAnimation> _bush;
    bool _bushClickable = true;
};

}  // namespace emberkin
