#pragma once
// The comic of the current stage: its panels fade in one after another at
// fixed places, by themselves after a pause or at once on a tap, and then a
// Next button leads to the level list. The pictures are released when the
// screen goes, however it is left.
#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Container.h"
#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Tween.h"
#include "framework/ClassName.h"

namespace emberkin {

class ComicScreen : public ek::Container {
  public:
    // The last page a tap can move on from; later steps come only by time.
    static constexpr int kLastTappablePage = 5;

    ComicScreen();
    EMBERKIN_CLASS_NAME

    // 4, 5 or 6 panels for stages 1 to 3, none otherwise.
    static int panelCount(int stage);
    static ek::Point panelPosition(int stage, int panel);
    static std::string panelName(int stage, int panel);
    // "BgScreenComic" and the stage's panels; empty for a stage without a comic.
    static std::vector<std::string> comicTextures(int stage);

    int currentPage() const { return _currentPage; }
    bool endPage() const { return _endPage; }
    bool stepPending() const { return _pending && _pending->isActive(); }

  protected:
    void onEnter() override;
    void onLeave() override;

  private:
    void draw();
    void runStep(int step);
    void settlePanel();
    void schedule(float frames, int step);
    void onTouch(ek::Event& e);
    void addNext();

    int _stage = 1;
    int _currentPage = 0;
    bool _endPage = false;
    std::shared_ptr<ek::Image> _backgroundImage;
    std::shared_ptr<ek::Image> _comicImage;
    std::shared_ptr<ek::Button> _buttonNext;
    ek::TweenPtr _pending;
    ek::TweenPtr _fade;  // the shown panel's fade-in
    bool _drawn = false;
    bool _removed = false;
};

}  // namespace emberkin
