#pragma once
// Stage 3, level 5: steer the flying green dragon with a finger through the
// gaps of five log trunks; touching a log, pixel by pixel, fails the run.
#include <array>
#include <memory>

#include "framework/LevelScene.h"

namespace emberkin {

class GamePlayS03L05Trees;

class GamePlayS03L05 : public LevelScene {
  public:
    static constexpr float EASING = 0.1f;
    static constexpr float kTop = 160, kBottom = 510, kLeft = 50, kExit = 1060;

    GamePlayS03L05() : LevelScene(3, 5, LevelKind::Timed) {}
    ~GamePlayS03L05() override;

    const std::array<int, 5>& treePos() const { return _treePos; }
    bool finished() const { return _dragonFinish; }

  protected:
    void startGame() override;
    void onFirstTouch(ek::TouchEvent& e) override;

  private:
    // A log has touched the dragon.
    void getHit();
    void onTrackTouch(ek::Event& e);
    void steer();
    void stopPlay();

    std::shared_ptr<ek::FrameAnimation> _dragonGreen;
    std::shared_ptr<GamePlayS03L05Trees> _tree;
    std::array<int, 5> _treePos{};
    std::shared_ptr<ek::Image> _hitSign;
    bool _touchAble = false;
    bool _dragonFinish = false;
    bool _steering = false;
    ek::Point _touch;
    float vx = 0, vy = 0, distance = 0;
    ek::ListenerId _trackId = 0;
};

}  // namespace emberkin
