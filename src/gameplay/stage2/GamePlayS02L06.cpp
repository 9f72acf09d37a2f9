/*
 * Runs one jump chosen by two timed presses. The first touch fades in the mark and then the x
 * pointer, which begins to sweep; the first press freezes it and brings in the y pointer, and the
 * second press freezes that and starts the jump. jumpFor turns the two frozen positions into a
 * landing spot, flight time and arc, and land scores the distance to the mark and ends the level.
 * _gameStatus decides which press counts, and it is set to Animation wherever a press must be
 * ignored.
 */
#include "gameplay/stage2/GamePlayS02L06.h"

#include <cmath>

#include "engine/Runtime.h"
#include "framework/Pictures.h"
#include "framework/ScoresClass.h"

namespace emberkin {

namespace {
constexpr float kQuarterTurn = 1.5707963267948966f;
constexpr float kDragonX = 280, kDragonY = 400;
// jumpFor subtracts the starting values 450 and 550 as plain numbers, so moving a sweep here means
// changing the formulas there too.
constexpr float kXPointerFrom = 450, kXPointerTo = 600, kXPointerY = 620;
constexpr float kYPointerFrom = 550, kYPointerTo = 700, kYPointerX = 524;
// Equals the first two frame durations of the dragon, 0.1 + 0.4, so the feet leave the ground just
// as the third frame begins.
constexpr float kCrouchSeconds = 0.5f;
constexpr float kLastFrameSeconds = 0.2f;
}  // namespace

GamePlayS02L06::Jump GamePlayS02L06::jumpFor(float pointerX, float pointerY) {
    Jump j{};
    j.flightSeconds = pointerX / 600.0f;
    j.landX = (std::floor(pointerX / 5) * 5 - 450) * 4 + 410;
    j.landY = (std::floor(pointerY / 10) * 10 - 550) * 2 + 220;
    // A pointer stopped deep down the gauge throws the dragon higher.
    j.apexY = j.landY - (pointerY > 625 ? 200.0f : 100.0f);
    return j;
}

// Landings lie 20 apart but marks 10 apart, so the best possible jump can still miss by 10 both
// ways, about 14 points; the full-score radius of 20 covers that. Beyond it the score drops at
// once to 99 at 21, then by one per point to 0 at 120.
int GamePlayS02L06::pointsFor(int distance) {
    if (distance <= 20) return 100;
    if (distance <= 120) return 120 - distance;
    return 0;
}

void GamePlayS02L06::startGame() {
    addScoresCounter();

    auto fenceTop = makeImage("Limit_Line", 410, 210);
    auto fenceLeft = makeImage("Limit_Line", 410, 210);
    auto fenceRight = makeImage("Limit_Line", 1016, 210);
    auto fenceBottom = makeImage("Limit_Line", 410, 504);
    // The fenced area is 606 wide but only 294 high, so the side lines are shortened to half
    // before being turned upright.
    for (auto& side : {fenceLeft, fenceRight}) {
        side->setScaleX(0.5f);
        side->setRotation(kQuarterTurn);
    }
    for (auto& fence : {fenceTop, fenceLeft, fenceRight, fenceBottom}) addChild(decoration(fence));
    addChild(makeImage("XYBar", 525, 620, kCentre));

    // The mark lands on a 10-point grid inside the fence.
    const float markX = float(randomInt(60) * 10 + 410);
    const float markY = float(randomInt(30) * 10 + 220);
    _XSpot = addDecoration("XSpot", markX, markY, kCentre);
    _XSpot->setName("XSpot");
    _XSpot->setAlpha(0);

    _XPointer = makeImage("XPointer_Bot", kXPointerFrom, kXPointerY, kCentre);
    _XPointer->setName("XPointer");
    _XPointer->setAlpha(0);
    addChild(_XPointer);

    _YPointer = makeImage("YPointer_Top", kYPointerX, kYPointerFrom, kCentre);
    _YPointer->setName("YPointer");
    _YPointer->setAlpha(0);
    addChild(_YPointer);

    _dragonGreen = std::make_shared<ek::FrameAnimation>(
        framesOf("DragonWalkCycleAtlas", "Dragon_Green_Loop_Cut_"), 15);
    const float frameSeconds[] = {0.1f, 0.4f, 1.0f, kLastFrameSeconds};
    for (int i = 0; i < 4 && i < _dragonGreen->numFrames(); ++i)
        _dragonGreen->setFrameDuration(i, frameSeconds[i]);
    _dragonGreen->setLoop(false);
    _dragonGreen->stop();
    addAnimation(_dragonGreen);
    // Not a fraction: the feet stand 10 points above the picture's bottom.
    _dragonGreen->setPivot(_dragonGreen->width() / 2, _dragonGreen->height() - 10);
    _dragonGreen->setPosition(kDragonX, kDragonY);
    listen(*_dragonGreen, ek::events::kComplete, [this](ek::Event&) { _dragonGreen->stop(); });
    addChild(_dragonGreen);

    _buttonPush = std::make_shared<ek::Button>(frameOf("ButtonAtlas", "Button_Push_0001"),
                                               frameOf("ButtonAtlas", "Button_Push_0002"));
    _buttonPush->setName("ButtonPush");
    _buttonPush->setPosition(730, 590);
    listen(*_buttonPush, ek::events::kTouch, [this](ek::Event& e) {
        if (static_cast<ek::TouchEvent&>(e).phase() == ek::TouchPhase::Began) onPush();
    });
    addChild(_buttonPush);
}

void GamePlayS02L06::onFirstTouch(ek::TouchEvent&) {
    // The status stays Ready through both fades, so a press does nothing until the x pointer is
    // really sweeping.
    tweenTo(_XSpot, 30, {{ek::Prop::Alpha, 1}}, {.onComplete = [this] {
                tweenTo(_XPointer, 10, {{ek::Prop::Alpha, 1}}, {.onComplete = [this] {
                            _xSweep = tweenTo(_XPointer, 60, {{ek::Prop::X, kXPointerTo}},
                                              {.repeat = -1, .yoyo = true});
                            _gameStatus = Status::XPointer;
                        }});
            }});
}

void GamePlayS02L06::onPush() {
    if (_gameStatus == Status::XPointer) {
        // Set before the fade so that a second quick press cannot stop the y pointer before its
        // sweep exists.
        _gameStatus = Status::Animation;
        // The endless sweep has to be killed here, since jump later reads the pointer's position
        // as the player's choice.
        if (_xSweep) _xSweep->kill();
        tweenTo(_YPointer, 10, {{ek::Prop::Alpha, 1}}, {.onComplete = [this] {
                    _ySweep = tweenTo(_YPointer, 60, {{ek::Prop::Y, kYPointerTo}},
                                      {.repeat = -1, .yoyo = true});
                    _gameStatus = Status::YPointer;
                }});
    } else if (_gameStatus == Status::YPointer) {
        _gameStatus = Status::Animation;
        if (_ySweep) _ySweep->kill();
        jump();
    }
}

// Frames and tweens share one timeline: 0.5 seconds of crouch, then t - 0.2 for the third frame
// and 0.2 for the last, ending together at 0.5 + t. With the pointer between 450 and 600, t runs
// from 0.75 to 1, so the third frame's time stays positive.
void GamePlayS02L06::jump() {
    const Jump j = jumpFor(_XPointer->x(), _YPointer->y());
    const float t = j.flightSeconds;
    delayedCall(
        kCrouchSeconds, [] { playSound("dragonWalkRedSound"); }, true);

    // The long third frame covers the flight, so the dragon lands on its last.
    if (_dragonGreen->numFrames() > 2) _dragonGreen->setFrameDuration(2, t - kLastFrameSeconds);
    _dragonGreen->stop();
    playAnimation(_dragonGreen);

    tweenTo(_dragonGreen, t / 2, {{ek::Prop::Y, j.apexY}},
            {.ease = ek::Ease::CubicOut, .delay = kCrouchSeconds, .useSeconds = true});
    // Starts when the rise ends; easing out and then in slows the dragon near the apex.
    tweenTo(_dragonGreen, t / 2, {{ek::Prop::Y, j.landY}},
            {.ease = ek::Ease::CubicIn, .delay = kCrouchSeconds + t / 2, .useSeconds = true});
    tweenTo(_dragonGreen, t, {{ek::Prop::X, j.landX}},
            {.delay = kCrouchSeconds, .useSeconds = true, .onComplete = [this] { land(); }});
}

void GamePlayS02L06::land() {
    playSound("groundWoodSound");
    _smokeDrop = makeAnimation("Smoke_Drop_", 10, false, true);
    pivoted(_smokeDrop, kBottomCentre);
    _smokeDrop->setPosition(_dragonGreen->x() + 5, _dragonGreen->y() + 15);
    listen(*_smokeDrop, ek::events::kComplete, [this](ek::Event&) {
        _smokeDrop->setVisible(false);
        _smokeDrop->stop();
    });
    addChild(decoration(_smokeDrop));

    const float dx = _XSpot->x() - _dragonGreen->x();
    const float dy = _XSpot->y() - _dragonGreen->y();
    // Rounding down favours the player: a miss of 20.9 still counts as 20 and earns 100.
    const int distance = int(std::floor(std::sqrt(dx * dx + dy * dy)));
    _currentPoints = pointsFor(distance);
    _scores->addPoint(_currentPoints);
    // A landing 120 or more away scores nothing and leaves the level not completed.
    endLevel({.score = _currentPoints, .complete = _currentPoints > 0});
}

}  // namespace emberkin
