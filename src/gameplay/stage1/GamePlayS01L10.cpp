/*
 * Runs the level from three sources: a timer that first counts down and then throws eggs, touches
 * on the controls, and a per-frame step. Touch handling records the finger's position and the
 * direction; onFrame turns them into knob position, speed and dragon position, then moves the
 * wings, bag and catch box along. Eggs report back through callbacks: closeEyes on contact and
 * getEgg once in the bag, or eggFinish alone when lost. getEgg ends in eggFinish too, so
 * _eggSpawned counts eggs done, not thrown, and the level ends when it reaches _totalEggs.
 */
#include "gameplay/stage1/GamePlayS01L10.h"

#include <algorithm>
#include <cmath>

#include "framework/Pictures.h"
#include "framework/ScoresClass.h"
#include "gameplay/stage1/GamePlayS01L10Eggs.h"

namespace emberkin {

namespace {
constexpr float kDeadZoneLow = 630, kDeadZoneHigh = 650;  // knob positions that give no thrust
constexpr float kBagPerEgg = 2.5f;
constexpr double kBeatMs = 1000;
constexpr int kCountDownSteps = 3;
}  // namespace

void GamePlayS01L10::startGame() {
    addScoresCounter();
    buildField();
    onEnterFrame([this] { onFrame(); });

    _countDownTF = std::make_shared<ek::TextField>(40, 40, "3", "DragonFont", 40, 0xFFFFFF);
    _countDownTF->setHAlign(ek::HAlign::Center);
    _countDownTF->setVAlign(ek::VAlign::Center);
    pivoted(_countDownTF, kCentre);
    _countDownTF->setPosition(640, 170);
    addChild(decoration(_countDownTF));
    pulse(_countDownTF);

    _myTimer = makeTimer(kBeatMs, kCountDownSteps);
    _myTimer->onTimer = [this] { onCountDown(); };
    _myTimer->start();
}

// The order in which children are added is the drawing order: wings behind the dragon, then
// _dragonPartBag and _dragonBag in front of it. throwEgg relies on the bag being two separate
// layers.
void GamePlayS01L10::buildField() {
    // Bag meter: the fill grows upwards from its bottom right corner, through
    // its vertical scale (a height of 0 could not be scaled back up).
    _bagFill = addDecoration("BagMeter_Filler", 1255, 140, {1, 1});
    _bagFill->setName("BagFill");
    _bagFill->setScaleY(0);

    _dragonWingLeft = makeAnimation("Wing_", 15, true, true);
    pivoted(_dragonWingLeft, kCentre);
    addChild(_dragonWingLeft);
    _dragonWingRight = makeAnimation("Wing_", 15, true, true);
    pivoted(_dragonWingRight, kCentre);
    _dragonWingRight->setScaleX(-1);
    addChild(_dragonWingRight);

    _bagMask = addDecoration("BagMeter_Masking", 1280, 0, {1, 0});

    // Fully transparent: it serves as the catch box the eggs test against, and onFrame keeps it on
    // the dragon.
    _collisionD = addDecoration("Smoke_Dust_0001", 0, 0, kCentre);
    _collisionD->setAlpha(0);

    _dragonRed = makeAnimation("Dragon_Red_Flying_", 5, false, false);
    _dragonRed->setName("DragonRed");
    pivoted(_dragonRed, kCentre);
    _dragonRed->setPosition(640, 400);
    // The listener is stored on the dragon itself, so a shared pointer in it would form a cycle
    // and keep the dragon alive.
    std::weak_ptr<ek::FrameAnimation> weakDragon = _dragonRed;
    _dragonRed->addEventListener(ek::events::kComplete, [weakDragon](ek::Event&) {
        if (auto d = weakDragon.lock()) d->stop();
    });
    addChild(_dragonRed);

    auto makeBag = [this](const char* prefix) {
        auto bag = makeAnimation(prefix, 10, false, false);
        pivoted(bag, kTopCentre);
        // Either layer reaching its end rests both on their first frame.
        listen(*bag, ek::events::kComplete, [this](ek::Event&) {
            _dragonBag->stop();
            _dragonPartBag->stop();
        });
        return bag;
    };
    _dragonPartBag = makeBag("Bag_Part_Egg_");
    addChild(_dragonPartBag);
    _dragonBag = makeBag("Bag_Egg_");
    addChild(_dragonBag);

    _bnBase = makeImage("Button_Slide", kKnobCentre, kKnobY, kCentre);
    addChild(_bnBase);

    // The knob shows single frames: idle, held.
    _bnAlternate =
        std::make_shared<ek::FrameAnimation>(framesOf("ButtonAtlas", "Button_Alternate_"), 60);
    _bnAlternate->setName("Button_Center");
    _bnAlternate->setLoop(false);
    _bnAlternate->stop();
    pivoted(_bnAlternate, kCentre);
    _bnAlternate->setPosition(kKnobCentre, kKnobY);
    addChild(_bnAlternate);

    // All three pass their touches on, but a drag can begin on the knob alone.
    for (auto* control : {static_cast<ek::DisplayObject*>(_dragonRed.get()),
                          static_cast<ek::DisplayObject*>(_dragonBag.get()),
                          static_cast<ek::DisplayObject*>(_bnAlternate.get())}) {
        listen(*control, ek::events::kTouch,
               [this](ek::Event& e) { onControlTouch(static_cast<ek::TouchEvent&>(e)); });
    }

    // Hovers between y 400 and 430 without end. It changes y alone, which leaves x to onFrame.
    tweenTo(_dragonRed, 60, {{ek::Prop::Y, 430}},
            {.ease = ek::Ease::QuadInOut, .repeat = -1, .yoyo = true});
    onFrame();  // everything hanging from the dragon takes its place at once
}

void GamePlayS01L10::onControlTouch(ek::TouchEvent& e) {
    switch (e.phase()) {
        case ek::TouchPhase::Began:
            if (e.currentTarget() != _bnAlternate.get()) return;
            _touch = true;
            _pos = e.globalPosition();
            _dragonDirection = Direction::Alternate;
            _bnAlternate->setCurrentFrame(1);
            break;
        case ek::TouchPhase::Moved:
            if (_touch) _pos = e.globalPosition();
            break;
        case ek::TouchPhase::Ended:
            _touch = false;
            _dragonDirection = Direction::Center;
            _bnAlternate->setCurrentFrame(0);
            break;
    }
}

void GamePlayS01L10::onFrame() {
    if (_dragonDirection == Direction::Alternate) {
        _vx = _pos.x - _bnAlternate->x();
        _vy = _pos.y - kKnobY;
        _distance = std::sqrt(_vx * _vx + _vy * _vy);
        // The knob covers half the remaining gap per frame: with the finger at 700 and the knob at
        // 640 it goes to 670, then to 685, clamped to 680. Its new place decides the thrust, so at
        // 670, past the dead zone, the speed grows by 1.
        if (_distance >= 1) {
            _bnAlternate->setX(std::clamp(_bnAlternate->x() + _vx / 2, kKnobMin, kKnobMax));
            if (_bnAlternate->x() < kDeadZoneLow)
                _dragonSpeed -= _dragonThrust;
            else if (_bnAlternate->x() > kDeadZoneHigh)
                _dragonSpeed += _dragonThrust;
        }
    } else {
        // Once released, the knob halves its distance to the centre, as in 680, 660, 650, 645,
        // until it is within one point.
        float d = kKnobCentre - _bnAlternate->x();
        if (d > 1 || d < -1) _bnAlternate->setX(_bnAlternate->x() + d / 2);
    }

    // The move uses the speed before friction. Under steady thrust from rest the moves are 1,
    // 1.85, 2.57 and so on towards 1 / (1 - 0.85), about 6.7, which stays below the limit of 8.
    _dragonSpeed = std::clamp(_dragonSpeed, -_dragonMaxSpeed, _dragonMaxSpeed);
    _dragonRed->setX(_dragonRed->x() + _dragonSpeed);
    _dragonSpeed *= _dragonFriction;

    if (_dragonRed->x() < kMinX) {
        _dragonRed->setX(kMinX);
        // With the speed dropped at the edge, the first opposite thrust moves the dragon away at
        // once.
        _dragonSpeed = 0;
    } else if (_dragonRed->x() > kMaxX) {
        _dragonRed->setX(kMaxX);
        _dragonSpeed = 0;
    }

    const float x = _dragonRed->x(), y = _dragonRed->y();
    _dragonWingLeft->setPosition(x - 50, y - 35);
    _dragonWingRight->setPosition(x + 50, y - 35);
    _dragonBag->setPosition(x, y + 40);
    _dragonPartBag->setPosition(x, y + 40);
    _collisionD->setPosition(x, y);
}

void GamePlayS01L10::pulse(const std::shared_ptr<ek::DisplayObject>& obj) {
    tweenTo(obj, 10, {{ek::Prop::ScaleX, 1.5f}, {ek::Prop::ScaleY, 1.5f}},
            {.repeat = 1, .yoyo = true});
}

// The first two ticks change the text and the third swaps in the throwing timer, so the first egg
// comes one beat after the countdown has gone.
void GamePlayS01L10::onCountDown() {
    switch (_myTimer->currentCount()) {
        case 1:
            _countDownTF->setText("2");
            pulse(_countDownTF);
            break;
        case 2:
            _countDownTF->setText("1");
            pulse(_countDownTF);
            break;
        default:
            _countDownTF->removeFromParent();
            // The countdown's timer is kept by the level until removal, so it
            // may be replaced from its own tick.
            _myTimer = makeTimer(kBeatMs, _totalEggs);
            _myTimer->onTimer = [this] { throwEgg(); };
            _myTimer->start();
            _scores->startPoint();
            break;
    }
}

void GamePlayS01L10::throwEgg() {
    ++_eggsThrown;
    const auto side =
        randomInt(2) == 0 ? GamePlayS01L10Eggs::Side::Left : GamePlayS01L10Eggs::Side::Right;
    auto egg = std::make_shared<GamePlayS01L10Eggs>(
        GamePlayS01L10Eggs::Links{.dragon = _dragonRed,
                                  .catchBox = _collisionD,
                                  .onCatch = [this] { closeEyes(); },
                                  .onInBag = [this] { getEgg(); },
                                  .onLost = [this] { eggFinish(); }},
        side);
    // Inserted at the front layer's index, the egg lies between the two bag layers and is seen to
    // drop into the bag.
    addChildAt(egg, getChildIndex(_dragonBag.get()));
}

void GamePlayS01L10::closeEyes() {
    // A catch while the animation still runs does not restart it.
    if (!_dragonRed->isPlaying()) {
        _dragonRed->stop();
        playAnimation(_dragonRed);
    }
}

void GamePlayS01L10::getEgg() {
    _plusPoint = std::make_shared<GamePlayS01L10PlusPoint>();
    _plusPoint->setPosition(_dragonRed->x() - 25, _dragonRed->y() - 75);
    addChild(_plusPoint);

    _bagFilled += kBagPerEgg;
    // The scale is the wanted height over the texture's own, which therefore must not be zero. Ten
    // catches make 25 points of height, all fifty 125.
    if (auto t = _bagFill->texture(); t && t->height() > 0)
        _bagFill->setScaleY(_bagFilled / t->height());

    // Counted before eggFinish, which may end the level with this score.
    ++_currentPoints;
    _scores->addPoint(1);

    // Rewound first, so an egg landing while the bag still moves restarts both layers together.
    _dragonBag->stop();
    _dragonPartBag->stop();
    playAnimation(_dragonBag);
    playAnimation(_dragonPartBag);
    playSound("dragonBagSound");
    eggFinish();
}

void GamePlayS01L10::eggFinish() {
    ++_eggSpawned;
    // Caught and lost eggs both count: 30 caught and 20 lost end the level with a score of 30.
    if (_eggSpawned == _totalEggs) endLevel({.score = _currentPoints});
}

}  // namespace emberkin
