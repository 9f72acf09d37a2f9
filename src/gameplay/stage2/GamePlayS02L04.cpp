/*
 * Runs four timed shots, each a chain of tweens whose completion callbacks start the next step.
 * beginShot inflates the dragon and grows the marker, markerReady starts the sweep, and fire,
 * called by a press or by the sweep's end, freezes the marker position m. That m is passed along
 * the chain to decide points, food picture and label. shotOver then either ends the level or hops
 * the dragon down and calls beginShot again. _gameStatus admits a press only during the sweep.
 */
#include "gameplay/stage2/GamePlayS02L04.h"

#include "engine/Runtime.h"
#include "framework/DragonParts.h"
#include "framework/Pictures.h"
#include "framework/ScoresClass.h"
#include "gameplay/stage2/FireMeter.h"
#include "gameplay/stage2/GamePlayS02L04TextPoint.h"

namespace emberkin {

namespace {
// Stops the tweens and forgets them.
void stopAll(std::vector<std::shared_ptr<ek::Tween>>& tweens) {
    // Kills each tween before dropping it, so that clearing the list can't leave one running.
    for (const auto& t : tweens)
        if (t) t->kill();
    tweens.clear();
}

constexpr float kDragonX = 530, kDragonStartY = 290;
constexpr float kDragonScale = 0.6f;
constexpr float kMarkerY = 650;
constexpr float kBallEndX = 810;
constexpr float kFoodX = 770;
}  // namespace

// Points fall off evenly on both sides of 605, in bands 30 wide that include their upper edge: 620
// gives 25 and 590 gives 20. Positions up to 500 or above 710 give nothing.
GamePlayS02L04::Zone GamePlayS02L04::zoneOf(float m) {
    if (m > 590 && m <= 620) return {25, 4};
    if ((m > 560 && m <= 590) || (m > 620 && m <= 650)) return {20, 3};
    if ((m > 530 && m <= 560) || (m > 650 && m <= 680)) return {10, 2};
    if ((m > 500 && m <= 530) || (m > 680 && m <= 710)) return {5, 1};
    return {0, 0};
}

// Only the 25-point band counts as well cooked. A marker at 630 still scores 20, yet the food is
// overcooked; one at 590 scores 20 and is undercooked.
int GamePlayS02L04::cookedFrameOf(float m) {
    if (m > 590 && m <= 620) return 1;
    if (m > 620) return 2;
    return 0;
}

const char* GamePlayS02L04::cookedLabelOf(float m) {
    switch (cookedFrameOf(m)) {
        case 1:
            return "WellCooked";
        case 2:
            return "OverCooked";
        default:
            return "UnderCooked";
    }
}

// Shots count from 1. Any number outside 1 to 4 gives null, which the caller has to check.
std::shared_ptr<ek::FrameAnimation> GamePlayS02L04::food(int shot) const {
    switch (shot) {
        case 1:
            return _dragonFish;
        case 2:
            return _dragonMeat1;
        case 3:
            return _dragonChicken;
        case 4:
            return _dragonMeat2;
        default:
            return nullptr;
    }
}

std::shared_ptr<ek::FrameAnimation> GamePlayS02L04::addFood(const std::string& prefix, float y) {
    // The frames are the cooking states, not a film, so the animation is stopped and stays on its
    // current frame until a shot sets another.
    auto food = std::make_shared<ek::FrameAnimation>(frames(prefix), 1);
    food->stop();
    pivoted(food, kCentre);
    food->setPosition(kFoodX, y);
    addChild(food);
    return food;
}

void GamePlayS02L04::startGame() {
    addScoresCounter();
    // The foods stand 100 apart, which matches the dragon's hop in shotOver and the label height
    // in fireballGone; change all three together.
    _dragonFish = addFood("Fish_", 250);
    _dragonMeat1 = addFood("Meat_", 350);
    _dragonChicken = addFood("Chicken_", 450);
    _dragonMeat2 = addFood("Meat_", 550);

    // The standing frame comes from the walker's atlas.
    _dragonRed = makeBreathingDragon(frameOf("DragonWalkCycleAtlas", "Dragon_Red_Jump_Cut_0001"),
                                     frames("Dragon_Breath_"));
    footPivot(*_dragonRed);
    _dragonRed->setPosition(kDragonX, kDragonStartY);
    _dragonRed->setScale(kDragonScale);
    addChild(_dragonRed);

    _dragonFireMouth = makeFireMouth(frame("FireBreath_BreatheIn_Charging"));
    _dragonFireMouth->setPosition(kDragonX, kDragonStartY);
    _dragonFireMouth->setScale(kDragonScale);
    addChild(_dragonFireMouth);

    addFireMeter(*this, "GamePlay02Atlas");
    // The area starts at 590, the lower edge of the best band in zoneOf, and the label at 605
    // marks its middle. Moving the band means moving these too.
    addChild(makeImage("WellCooked_Area", 590, 626));
    const std::pair<const char*, float> legend[3] = {
        {"UnderCooked", 485}, {"WellCooked", 605}, {"OverCooked", 695}};
    for (auto& [name, x] : legend) {
        auto label = makeImage(name, x, 670, {0.5f, 0});
        label->setScale(0.5f);
        addChild(label);
    }

    _buttonPush = std::make_shared<ek::Button>(frameOf("ButtonAtlas", "Button_Push_0001"),
                                               frameOf("ButtonAtlas", "Button_Push_0002"));
    _buttonPush->setName("ButtonPush");
    _buttonPush->setPosition(850, 590);
    // Fires as the press begins: the timing is the whole game.
    listen(*_buttonPush, ek::events::kTouch, [this](ek::Event& e) {
        // Presses while the marker grows or a shot is animating are dropped here, not queued.
        if (static_cast<ek::TouchEvent&>(e).phase() == ek::TouchPhase::Began &&
            _gameStatus == Status::Playing)
            fire();
    });
    addChild(_buttonPush);
}

// Starts only the first shot; shotOver starts the later ones.
void GamePlayS02L04::onFirstTouch(ek::TouchEvent&) {
    beginShot();
}

void GamePlayS02L04::beginShot() {
    // Counted up before anything else, since the sweep time, the food and the label height of this
    // shot all depend on it.
    ++_currentFires;
    holdFrame(*_dragonRed, 1);
    _breath.push_back(
        tweenTo(_dragonRed, 30, {{ek::Prop::ScaleX, 0.8f}, {ek::Prop::ScaleY, 0.8f}}));

    // The hop moves only the dragon, so the hidden mouth has to catch up with its height before it
    // is shown.
    _dragonFireMouth->setY(_dragonRed->y());
    _dragonFireMouth->setAlpha(0.1f);
    _dragonFireMouth->setVisible(true);
    _breath.push_back(
        tweenTo(_dragonFireMouth, 30, {{ek::Prop::ScaleX, 0.8f}, {ek::Prop::ScaleY, 0.8f}}));
    _breath.push_back(
        tweenTo(_dragonFireMouth, 15, {{ek::Prop::Alpha, 1}}, {.repeat = -1, .yoyo = true}));

    _fireTorch = makeImage("Fire_Torch_0004", kMarkerStartX, kMarkerY);
    _fireTorch->setName("FireTorch");
    _fireTorch->setPivot(27, 83);
    _fireTorch->setScale(0);
    addChild(decoration(_fireTorch));
    // Growing takes 30 frames, as long as the breathing in above, so the dragon is at full size
    // when markerReady starts the wavering between 0.8 and 0.77.
    _torchMoves.push_back(
        tweenTo(_fireTorch, 30, {{ek::Prop::ScaleX, 1}, {ek::Prop::ScaleY, 1}},
                {.ease = ek::Ease::BackOut, .onComplete = [this] { markerReady(); }}));
}

void GamePlayS02L04::markerReady() {
    _gameStatus = Status::Playing;
    for (const ek::DisplayObjectPtr& o :
         {ek::DisplayObjectPtr(_dragonRed), ek::DisplayObjectPtr(_dragonFireMouth)})
        _breath.push_back(tweenTo(o, 30, {{ek::Prop::ScaleX, 0.77f}, {ek::Prop::ScaleY, 0.77f}},
                                  {.repeat = -1, .yoyo = true}));
    // Each shot sweeps the same 355 units faster: 120, 60, 40 and then 30 frames.
    _torchMoves.push_back(tweenTo(_fireTorch, 120.0f / _currentFires, {{ek::Prop::X, kMarkerEndX}},
                                  {.onComplete = [this] {
                                      // Without a press the shot goes off at the end of the meter,
                                      // where m is 740: no points and overcooked food.
                                      if (_gameStatus == Status::Playing) fire();
                                  }}));
}

void GamePlayS02L04::fire() {
    // Set first, so that a second press during the same shot is ignored.
    _gameStatus = Status::Animation;
    playSound("fireWhoosh12Sound");

    holdFrame(*_dragonRed, 2);
    _dragonFireMouth->setVisible(false);
    // The breathing tweens work on the same scales as the shrinking tweens below and partly repeat
    // forever, so they have to end before those start.
    stopAll(_breath);
    std::weak_ptr<ek::FrameAnimation> weakDragon = _dragonRed;
    tweenTo(_dragonRed, 30, {{ek::Prop::ScaleX, kDragonScale}, {ek::Prop::ScaleY, kDragonScale}},
            {.ease = ek::Ease::CubicIn, .onComplete = [weakDragon] {
                 if (auto d = weakDragon.lock()) {
                     d->stop();
                     footPivot(*d);
                 }
             }});
    tweenTo(_dragonFireMouth, 30,
            {{ek::Prop::ScaleX, kDragonScale}, {ek::Prop::ScaleY, kDragonScale}},
            {.ease = ek::Ease::CubicIn});

    stopAll(_torchMoves);
    // Read after the sweep is stopped and captured by value, so every later step judges the same
    // position.
    const float m = _fireTorch->x();

    _dragonFireBall = makeAnimation("Fire_Ball_", 15, true, true);
    pivoted(_dragonFireBall, kCentre);
    _dragonFireBall->setPosition(_dragonRed->x() + 40, _dragonRed->y() - 60);
    addChild(decoration(_dragonFireBall));
    // Counted from the press, the marker is gone and the points are in after 15 frames, the ball
    // arrives after 30 and has vanished after 45, and the label is done after 75. The points are
    // therefore complete when shotOver reads them.
    tweenTo(_dragonFireBall, 30, {{ek::Prop::X, kBallEndX}},
            {.onComplete = [this, m] { fireballArrived(m); }});

    tweenTo(_fireTorch, 15, {{ek::Prop::ScaleX, 0}, {ek::Prop::ScaleY, 0}},
            {.ease = ek::Ease::BackIn, .onComplete = [this, m] { scoreShot(m); }});
}

void GamePlayS02L04::scoreShot(float m) {
    const Zone zone = zoneOf(m);
    _currentPoints += zone.points;
    // A miss leaves the counter alone but still shows its "0" pop-up.
    if (zone.points != 0) _scores->addPoint(zone.points);
    _textPoint = std::make_shared<GamePlayS02L04TextPoint>(
        zone.frame, [this](GamePlayS02L04TextPoint& faded) { removeTextPoint(&faded); });
    _textPoint->setPosition(m, _fireTorch->y() - 20);
    addChild(_textPoint);
}

void GamePlayS02L04::removeTextPoint(GamePlayS02L04TextPoint* textPoint) {
    if (!textPoint) return;
    // Clears the member only if it still refers to this pop-up, not to a newer one. The child list
    // keeps the object alive until the next call, after which the pointer must not be used.
    if (_textPoint.get() == textPoint) _textPoint.reset();
    removeChild(textPoint);
}

void GamePlayS02L04::fireballArrived(float m) {
    auto ball = _dragonFireBall;
    if (!ball) return;
    tweenTo(ball, 15,
            {{ek::Prop::X, ball->x() + 100}, {ek::Prop::ScaleX, 0}, {ek::Prop::ScaleY, 0}},
            {.onComplete = [this, m] { fireballGone(m); }});
    // The picture changes as the ball reaches the food, while the ball is still shrinking.
    if (auto f = food(_currentFires)) f->setCurrentFrame(cookedFrameOf(m));
}

void GamePlayS02L04::fireballGone(float m) {
    if (_dragonFireBall) _dragonFireBall->removeFromParent();
    _dragonFireBall.reset();

    // Gives the height of the current food: 250 for the first shot, 550 for the fourth.
    const float y = 100.0f * _currentFires + 150;
    _textCooked = decoration(makeImage(cookedLabelOf(m), 930, y, kCentre));
    _textCooked->setAlpha(0);
    addChild(_textCooked);
    // One repeat with yoyo moves the label up 20 and back, 30 frames in all, before shotOver runs.
    // The fade-in takes only the first half, and the label stays visible afterwards.
    tweenTo(_textCooked, 15, {{ek::Prop::Y, y - 20}},
            {.repeat = 1, .yoyo = true, .onComplete = [this] { shotOver(); }});
    tweenTo(_textCooked, 15, {{ek::Prop::Alpha, 1}}, {.ease = ek::Ease::CubicIn});
}

void GamePlayS02L04::shotOver() {
    // The level is complete with any points at all, even a single 5.
    if (_currentFires >= _totalFires) {
        endLevel({.score = _currentPoints, .complete = _currentPoints > 0});
        return;
    }
    // The hop down to the next food.
    const float y0 = _dragonRed->y();
    tweenTo(_dragonRed, 5, {{ek::Prop::ScaleY, 0.5f}});
    tweenTo(_dragonRed, 5, {{ek::Prop::ScaleY, 0.7f}}, {.delay = 5});
    tweenTo(_dragonRed, 5, {{ek::Prop::Y, y0 - 20}}, {.delay = 10});
    tweenTo(_dragonRed, 10, {{ek::Prop::Y, y0 + 100}}, {.delay = 15});
    tweenTo(_dragonRed, 5, {{ek::Prop::ScaleY, 0.4f}}, {.delay = 25});
    tweenTo(_dragonRed, 10, {{ek::Prop::ScaleY, 0.7f}}, {.ease = ek::Ease::BackInOut, .delay = 30});
    delayedCall(60, [this] { beginShot(); });
}

void GamePlayS02L04::onLevelRemoved() {
    _textPoint.reset();
}

}  // namespace emberkin
