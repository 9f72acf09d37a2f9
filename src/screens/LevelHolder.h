#pragma once
// One level icon of the level list: the level's picture with up to three
// flames, or a lock. An open icon starts its level when a touch on it ends,
// even while it is still sliding in.
#include <array>
#include <memory>

#include "engine/Container.h"
#include "engine/Image.h"
#include "framework/ClassName.h"

namespace emberkin {

class LevelHolder : public ek::Container {
  public:
    LevelHolder(bool locked, int stage, int level, int flames);
    EMBERKIN_CLASS_NAME

    bool locked() const { return _locked; }
    int stage() const { return _stage; }
    int level() const { return _level; }
    // How many flames are shown (0 to 3).
    int flamesShown() const;
    const std::shared_ptr<ek::Image>& flame(int i) const { return _flames[std::size_t(i)]; }

  protected:
    // Builds the icon and its flames.
    void onBuild() override;
    // Takes touches until it leaves the stage.
    void onEnter() override;

  private:
    void onTouch(ek::Event& e);

    bool _locked;
    int _stage;
    int _level;
    int _flameCount;
    std::shared_ptr<ek::Image> _backgroundImage;
    std::array<std::shared_ptr<ek::Image>, 3> _flames;
};

}  // namespace emberkin
