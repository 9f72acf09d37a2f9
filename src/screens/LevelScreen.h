#pragma once
// The level list of the current stage. It loads the stage set that the
// stage's levels and tutorial overlays draw from; the set stays loaded while
// the player goes between this list, the levels and the comic, and only the
// Back button releases it. The flag replays the stage's comic.
#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Container.h"
#include "engine/Image.h"
#include "framework/ClassName.h"

namespace emberkin {

class LevelHolder;

class LevelScreen : public ek::Container {
  public:
    static constexpr int _boardColumn = 5;
    static constexpr int _boardRow = 2;

    LevelScreen();
    EMBERKIN_CLASS_NAME

    // Where level n's icon starts and where it comes to rest.
    static float iconStartX() { return 210; }
    static float iconX(int level) { return float((level - 1) % _boardColumn) * 140 + 410; }
    static float iconY(int level) { return float((level - 1) / _boardColumn) * 240 + 80; }

    bool drawn() const { return _drawn; }
    // Level 1 to 10's icon once built, else nullptr.
    LevelHolder* holder(int level) const;
    int holderCount() const { return int(_holders.size()); }

    // The flag is drawn above the sliding icons, yet a finger on an icon
    // means that icon, even where the flag still covers it.
    ek::DisplayObject* hitTest(ek::Point local) override;

  protected:
    void onEnter() override;
    void onLeave() override;

  private:
    void draw();
    void buildIcons();
    void onBack();

    int _stage = 1;
    std::shared_ptr<ek::Image> _backgroundImage;
    std::shared_ptr<ek::Button> _iconStageImage;
    std::shared_ptr<ek::Button> _buttonBack;
    std::vector<std::shared_ptr<LevelHolder>> _holders;
    bool _drawn = false;
    bool _removed = false;
};

}  // namespace emberkin
