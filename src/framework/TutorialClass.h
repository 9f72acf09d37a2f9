#pragma once
// The instruction overlay every level adds right after its background. With
// the tutorial setting on it shows the level's panel until Close; with it off
// it fades in from black over 20 frames. Either way it then sends
// "closeTutorial" (once, not bubbling) and keeps the Level and Restart
// buttons for the rest of the run. Removal kills the fade.
#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Container.h"
#include "engine/Image.h"
#include "engine/TextField.h"
#include "engine/Tween.h"
#include "framework/ClassName.h"

namespace emberkin {

struct TutorialContent {
    std::vector<std::string> pictures;
    std::string instruction;
};

class TutorialClass : public ek::Container {
  public:
    TutorialClass();
    EMBERKIN_CLASS_NAME

    // The pictures and instruction of a level (empty outside stages 1 to 3).
    static TutorialContent content(int stage, int level);
    // The scene name Restart asks for.
    static std::string restartScene();
    bool closed() const { return _closed; }
    // The panel's pictures and instruction while the panel is up.
    const std::vector<std::shared_ptr<ek::Image>>& pictures() const { return _pictures; }
    const ek::TextField* instruction() const { return _tutorialFont.get(); }

  protected:
    // Builds the overlay (or the black cover without the tutorial).
    void onBuild() override;
    // The fade from black, in the scope.
    void onEnter() override;

  private:
    void onClose();
    void addLevelButtons();
    void layOutPictures(float textBottom, bool mirrorThird, bool packLeft);
    void sendClose();

    std::shared_ptr<ek::Image> _backgroundImage;
    std::vector<std::shared_ptr<ek::Image>> _pictures;  // _tutorialImage, _tutorialaImage, ...
    std::shared_ptr<ek::TextField> _tutorialFont;
    std::shared_ptr<ek::Button> _buttonClose;
    std::shared_ptr<ek::Button> _buttonLevel;
    std::shared_ptr<ek::Button> _buttonRestart;
    std::shared_ptr<ek::Image> _blackImage;
    ek::TweenPtr _fade;
    bool _closed = false;
};

}  // namespace emberkin
