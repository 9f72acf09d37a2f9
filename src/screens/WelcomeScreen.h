#pragma once
// The home screen: the title with its five dragons, Play, and the sliding
// settings panel with the sound and tutorial switches; the edition with links
// also has More and Rate. It loads the welcome set, which every later screen,
// overlay and summary draws from and which is never released.
#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Container.h"
#include "engine/Image.h"
#include "framework/ClassName.h"

namespace emberkin {

class WelcomeScreenDragons;

class WelcomeScreen : public ek::Container {
  public:
    // Panel x at rest, and where the toggles stand while it is open.
    static constexpr float kPanelClosedX = -210;
    static constexpr float kPanelOpenX = 150;
    static constexpr float kSoundOpenX = 220;
    static constexpr float kTutorialOpenX = 320;
    static constexpr float kSoundClosedX = -140;
    static constexpr float kTutorialClosedX = -60;
    // The title's second picture, after the "HeadlineTag" logo.
    static constexpr const char* kTitleFrame = "HeadlineText";

    WelcomeScreen();
    EMBERKIN_CLASS_NAME

    bool drawn() const { return _drawn; }

  protected:
    void onEnter() override;
    void onLeave() override;

  private:
    void draw();
    void addDragons();
    void onTriggered(ek::Event& e);
    void slidePanel(float panelX, float soundX, float tutorialX);
    void showToggles();
    std::shared_ptr<ek::Button> makeButton(const std::string& prefix, float x, float y);

    std::shared_ptr<ek::Image> _backgroundImage;
    std::shared_ptr<WelcomeScreenDragons> _dragonGreen, _dragonBlack, _dragonBlue, _dragonRed,
        _dragonBrown;
    std::shared_ptr<ek::Image> _hillForegroundImage;
    std::shared_ptr<ek::Image> _sliderButton;
    std::shared_ptr<ek::Button> _buttonSoundOff, _buttonSoundOn;
    std::shared_ptr<ek::Button> _buttonTutorialOff, _buttonTutorialOn;
    std::shared_ptr<ek::Button> _buttonMore, _buttonRate;
    std::shared_ptr<ek::Image> _backgroundMaskImage;
    std::shared_ptr<ek::Button> _buttonPlay, _buttonSetting;
    std::shared_ptr<ek::Image> _headlineImage, _titleImage;
    bool _drawn = false;
    bool _removed = false;
};

}  // namespace emberkin
