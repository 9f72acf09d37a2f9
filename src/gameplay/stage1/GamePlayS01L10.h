#pragma once
// Stage 1, level 10: after a "3", "2", "1" countdown fifty eggs are thrown,
// one a second, from both edges; the player steers the hovering red dragon
// with a slider knob and scores one point for every egg that drops into its
// bag.
#include <memory>

#include "engine/TextField.h"
#include "framework/LevelScene.h"
#include "gameplay/stage1/GamePlayS01L10PlusPoint.h"

namespace emberkin {

class GamePlayS01L10 : public LevelScene {
  public:
    static constexpr float kMinX = 348, kMaxX = 932;        // the dragon's range
    static constexpr float kKnobMin = 600, kKnobMax = 680;  // the knob's range
    static constexpr float kKnobCentre = 640, kKnobY = 660;

    // "Alternate" while a drag that began on the knob lasts.
    enum class Direction { Center, Alternate };

    // A countdown from the overlay's close starts play, not a touch.
    GamePlayS01L10() : LevelScene(1, 10, LevelKind::Scored, PlayStart::NoFirstTouch) {}

    int currentPoints() const { return _currentPoints; }
    int eggSpawned() const { return _eggSpawned; }
    int eggsThrown() const { return _eggsThrown; }
    float dragonSpeed() const { return _dragonSpeed; }
    Direction dragonDirection() const { return _dragonDirection; }

  protected:
    void startGame() override;

  private:
    // What the eggs report: the first touch of the catch box, an egg in the
    // bag, an egg done (caught or lost).
    void closeEyes();
    void getEgg();
    void eggFinish();

    void buildField();
    void onControlTouch(ek::TouchEvent& e);
    void onFrame();
    void pulse(const std::shared_ptr<ek::DisplayObject>& obj);
    void onCountDown();
    void throwEgg();

    std::shared_ptr<ek::FrameAnimation> _dragonRed;
    std::shared_ptr<ek::Image> _collisionD;
    std::shared_ptr<ek::FrameAnimation> _dragonWingLeft, _dragonWingRight;
    std::shared_ptr<ek::FrameAnimation> _dragonBag, _dragonPartBag;
    std::shared_ptr<ek::Image> _bnBase;
    std::shared_ptr<ek::FrameAnimation> _bnAlternate;
    std::shared_ptr<ek::Image> _bagFill;
    std::shared_ptr<ek::Image> _bagMask;
    std::shared_ptr<GamePlayS01L10PlusPoint> _plusPoint;
    std::shared_ptr<ek::TextField> _countDownTF;
    std::shared_ptr<ek::IntervalTimer> _myTimer;
    int _totalEggs = 50;
    int _eggSpawned = 0;
    int _eggsThrown = 0;
    int _currentPoints = 0;
    float _dragonSpeed = 0;
    float _dragonMaxSpeed = 8;
    float _dragonThrust = 1;
    float _dragonFriction = 0.85f;
    float _vx = 0, _vy = 0, _distance = 0;
    bool _touch = false;  // a drag that began on the knob is under way
    ek::Point _pos;
    Direction _dragonDirection = Direction::Center;
    float _bagFilled = 0;  // points of the bag meter's height
};

}  // namespace emberkin
