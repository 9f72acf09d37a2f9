#pragma once
// Stage 2, level 5: the blue dragon dives into the river; tap its fin to move
// it one tile at a time down the whole riverway.
#include <array>
#include <memory>

#include "framework/LevelScene.h"

namespace emberkin {

class GamePlayS02L05 : public LevelScene {
  public:
    static constexpr int kRows = 5;
    static constexpr int kColumns = 9;
    static constexpr int kWaypoints = 28;
    using RiverMap = std::array<std::array<int, kColumns>, kRows>;

    GamePlayS02L05() : LevelScene(2, 5, LevelKind::Timed) {}

    static const RiverMap& placeARRAY();
    static const std::array<float, kWaypoints>& placeXArray();
    static const std::array<float, kWaypoints>& placeYArray();

    // Ready through the dive; Playing while the fin waits for a tap;
    // Animation while it moves.
    enum class Status { Ready, Playing, Animation };
    Status gameStatus() const { return _gameStatus; }
    int currentPoints() const { return _currentPoints; }
    const std::shared_ptr<ek::Image>& dragon() const { return _dragonBlue; }

  protected:
    void startGame() override;
    void onFirstTouch(ek::TouchEvent& e) override;

  private:
    void dive();
    void surface();
    void onFinTouch(ek::Event& e);

    std::shared_ptr<ek::Image> _dragonBlue;
    std::shared_ptr<ek::Image> _dragonFin;
    std::shared_ptr<ek::FrameAnimation> _finWaterRipple;
    std::shared_ptr<ek::FrameAnimation> _waterSplash;
    Status _gameStatus = Status::Ready;
    int _currentPoints = 0;
};

}  // namespace emberkin
