#pragma once
// Stage 2, level 7: the brown dragon leaps onto a tall rock and stomps it into
// the ground, 25 points a press of the push button, fifteen stomps in all.
#include <memory>

#include "engine/Button.h"
#include "framework/LevelScene.h"

namespace emberkin {

class GamePlayS02L07 : public LevelScene {
  public:
    GamePlayS02L07() : LevelScene(2, 7, LevelKind::Timed) {}

    // Ready until the leap has ended; Playing while a press is accepted;
    // Animation during a stomp.
    enum class Status { Ready, Playing, Animation };
    Status gameStatus() const { return _gameStatus; }
    int currentPoints() const { return _currentPoints; }
    int totalPoints() const { return _totalPoints; }
    const std::shared_ptr<ek::FrameAnimation>& dragon() const { return _dragonBrown; }

  protected:
    void startGame() override;
    void onFirstTouch(ek::TouchEvent& e) override;

  private:
    void onPush();
    void impact();
    void stompDone();

    std::shared_ptr<ek::FrameAnimation> _dragonBrown;
    std::shared_ptr<ek::FrameAnimation> _rockEffect;
    std::shared_ptr<ek::Image> _rockTotem;
    std::shared_ptr<ek::Button> _buttonPush;
    Status _gameStatus = Status::Ready;
    int _currentPoints = 0;
    int _totalPoints = 15;
};

}  // namespace emberkin
