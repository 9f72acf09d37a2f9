#pragma once
// Stage 2, level 4: for each of four foods a flame marker slides along the
// cooking meter; press the button to blow at the right moment.
#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "framework/LevelScene.h"

namespace emberkin {

class GamePlayS02L04TextPoint;

class GamePlayS02L04 : public LevelScene {
  public:
    static constexpr float kMarkerStartX = 385;
    static constexpr float kMarkerEndX = 740;

    GamePlayS02L04() : LevelScene(2, 4, LevelKind::Scored) {}

    // The meter zones: points and pop-up frame (0 to 4) of a marker stopped at m.
    struct Zone {
        int points;
        int frame;
    };
    static Zone zoneOf(float m);
    // Food frame after the shot: 0 raw, 1 well cooked, 2 overcooked.
    static int cookedFrameOf(float m);
    // "UnderCooked", "WellCooked" or "OverCooked".
    static const char* cookedLabelOf(float m);

    // Ready until the first touch; in each shot the marker grows (presses
    // ignored), slides while Playing, and the shot animates.
    enum class Status { Ready, Playing, Animation };
    Status gameStatus() const { return _gameStatus; }
    int currentFires() const { return _currentFires; }
    int currentPoints() const { return _currentPoints; }
    const std::shared_ptr<ek::FrameAnimation>& dragon() const { return _dragonRed; }
    std::shared_ptr<ek::FrameAnimation> food(int shot) const;

  protected:
    void startGame() override;
    void onFirstTouch(ek::TouchEvent& e) override;
    void onLevelRemoved() override;

  private:
    // A pop-up has faded out.
    void removeTextPoint(GamePlayS02L04TextPoint* textPoint);
    std::shared_ptr<ek::FrameAnimation> addFood(const std::string& prefix, float y);
    void beginShot();
    void markerReady();
    void fire();
    void scoreShot(float m);
    void fireballArrived(float m);
    void fireballGone(float m);
    void shotOver();

    std::shared_ptr<GamePlayS02L04TextPoint> _textPoint;
    std::shared_ptr<ek::FrameAnimation> _dragonFish, _dragonMeat1, _dragonChicken, _dragonMeat2;
    std::shared_ptr<ek::FrameAnimation> _dragonRed;
    std::shared_ptr<ek::Image> _dragonFireMouth;
    std::shared_ptr<ek::FrameAnimation> _dragonFireBall;
    std::shared_ptr<ek::Image> _fireTorch;
    std::shared_ptr<ek::Image> _textCooked;
    std::shared_ptr<ek::Button> _buttonPush;
    int _totalFires = 4;
    int _currentFires = 0;
    int _currentPoints = 0;
    Status _gameStatus = Status::Ready;
    // The dragon's and the mouth's breathing in, and the marker's sweep, of the
    // shot under way: the press stops them.
    std::vector<std::shared_ptr<ek::Tween>> _breath, _torchMoves;
};

}  // namespace emberkin
