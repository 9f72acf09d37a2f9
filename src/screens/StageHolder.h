#pragma once
// One stage icon of the island map. It drops 768 points onto its spot, and
// reacts only once it has landed, only when its stage is open, and only while
// its screen still takes a choice.
#include <functional>
#include <memory>

#include "engine/Container.h"
#include "engine/Image.h"
#include "engine/Tween.h"
#include "framework/ClassName.h"

namespace emberkin {

class StageHolder : public ek::Container {
  public:
    enum class State { Locked, Open, ComingSoon };
    static constexpr float kDropDistance = 768;

    // What the island map hands each holder: whether the map takes a choice
    // now, and the call that closes it to further choices.
    struct Map {
        std::function<bool()> clickAble;
        std::function<void()> lock;
    };
    StageHolder(Map map, int stage);
    EMBERKIN_CLASS_NAME

    // Decided from the progress record: locked while level 1 is locked, open
    // when the stage can be entered, coming soon otherwise.
    static State stateOf(int stage);

    int stage() const { return _stage; }
    State state() const { return _state; }
    bool clickAble() const { return _clickAble; }
    bool landed() const { return _landed; }
    bool chosen() const { return _chosen; }
    const std::shared_ptr<ek::Image>& stageImage() const { return _backgroundImage; }
    const std::shared_ptr<ek::Image>& lockImage() const { return _lockImage; }

  protected:
    // Builds the icon and, for a locked stage, its lock.
    void onBuild() override;
    // Drops in; leaving the stage ends the drop, the bounce and the touches
    // (all in the scope).
    void onEnter() override;
    void onLeave() override;

  private:
    void onLanded();
    void onTouch(ek::Event& e);
    void choose();
    void rise();
    void leave();

    Map _map;
    int _stage;
    State _state;
    std::shared_ptr<ek::Image> _backgroundImage;
    std::shared_ptr<ek::Image> _lockImage;
    bool _clickAble = false;
    bool _chosen = false;
    bool _landed = false;
    ek::ListenerId _touchId = 0;
};

}  // namespace emberkin
