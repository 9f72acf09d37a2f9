#pragma once
// Stage 2, level 6: stop two sweeping pointers with the push button to pick
// how far and how deep the green dragon jumps into the fenced area; the closer
// it lands to the X mark, the more points (up to 100).
#include <memory>

#include "engine/Button.h"
#include "framework/LevelScene.h"

namespace emberkin {

class GamePlayS02L06 : public LevelScene {
  public:
    GamePlayS02L06() : LevelScene(2, 6, LevelKind::Scored) {}

    // The jump that the two pointer positions give.
    struct Jump {
        float flightSeconds;  // take-off to landing, after the half-second crouch
        float landX, landY;   // where the feet come down
        float apexY;          // highest point of the arc
    };
    static Jump jumpFor(float pointerX, float pointerY);
    // Points for a landing `distance` (whole points) from the mark.
    static int pointsFor(int distance);

    // Ready until the distance pointer sweeps; XPointer and YPointer while a
    // press stops that pointer; Animation while a pointer fades in and during
    // the jump.
    enum class Status { Ready, XPointer, YPointer, Animation };
    Status gameStatus() const { return _gameStatus; }
    int currentPoints() const { return _currentPoints; }
    const std::shared_ptr<ek::FrameAnimation>& dragon() const { return _dragonGreen; }

  protected:
    void startGame() override;
    void onFirstTouch(ek::TouchEvent& e) override;

  private:
    void onPush();
    void jump();
    void land();

    std::shared_ptr<ek::FrameAnimation> _dragonGreen;
    std::shared_ptr<ek::FrameAnimation> _smokeDrop;
    std::shared_ptr<ek::Image> _XSpot;
    std::shared_ptr<ek::Image> _XPointer;
    std::shared_ptr<ek::Image> _YPointer;
    std::shared_ptr<ek::Button> _buttonPush;
    Status _gameStatus = Status::Ready;
    // The pointers' sweeps, stopped by the presses.
    std::shared_ptr<ek::Tween> _xSweep, _ySweep;
    int _currentPoints = 0;
};

}  // namespace emberkin
