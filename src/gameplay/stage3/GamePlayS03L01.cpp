/*
 * Runs a timed catching game from countdown to summary. The scene is built first, then three timer
 * ticks count down before the dragon starts to patrol and the meter to fill. The fruit places work
 * on their own and reach the level through callbacks: one asks whether a tap may count, one
 * reports a catch, one reports a fruit in the bag. The meter is also the clock, so play ends
 * either when its tween completes or when the last fruit is bagged, and both ways lead through the
 * same closing tween to the summary.
 */
#include "gameplay/stage3/GamePlayS03L01.h"

#include "engine/Runtime.h"
#include "framework/Pictures.h"
#include "framework/ScoresClass.h"
#include "gameplay/stage3/GamePlayS03L01Fruits.h"
#include "gameplay/stage3/GamePlayS03L01PlusPoint.h"

namespace emberkin {

namespace {
constexpr float kDragonX = 640, kDragonY = 500, kBobY = 530;
constexpr float kWingDX = 50, kWingDY = -35, kBagDY = 40;
constexpr float kMeterBottom = 528;
constexpr float kFillFrames = 900, kClosingFrames = 90;
constexpr float kLegFrames = 90, kLegDistance = 300;

// The filling's y scale at which it stands kMeterFull high.
float fullScale(const ek::Image& core) {
    // A texture 714 high gives 357 / 714 = 0.5. Without a texture the result is 0, which avoids
    // dividing by zero.
    const float h = core.texture() ? core.texture()->height() : 0;
    return h > 0 ? GamePlayS03L01::kMeterFull / h : 0;
}
}  // namespace

void GamePlayS03L01::startGame() {
    _dragonWingLeft = makeAnimation("Wing_", 15, true, true);
    pivoted(_dragonWingLeft, kCentre);
    addChild(decoration(_dragonWingLeft));
    _dragonWingRight = makeAnimation("Wing_", 15, true, true);
    pivoted(_dragonWingRight, kCentre);
    _dragonWingRight->setScaleX(-1);
    addChild(decoration(_dragonWingRight));

    addScoresCounter();

    _dragonRed = makeAnimation("Dragon_Red_Flying_", 5, false, false);
    _dragonRed->setName("DragonRed");
    pivoted(_dragonRed, kCentre);
    _dragonRed->setPosition(kDragonX, kDragonY);
    decoration(_dragonRed);
    // The listener is stored on the dragon itself, so a strong pointer in it would form a cycle
    // and keep the dragon alive.
    auto weakDragon = std::weak_ptr<ek::FrameAnimation>(_dragonRed);
    _dragonRed->addEventListener(ek::events::kComplete, [weakDragon](ek::Event&) {
        if (auto d = weakDragon.lock()) d->stop();
    });
    addChild(_dragonRed);

    // The pieces stand 64 apart, from x 0 to 64 * 19 = 1216; _branch keeps only the last one.
    for (int i = 0; i < 20; ++i) _branch = addDecoration("Branch", 64.0f * i, 150);
    for (int p = 0; p < kPlaces; ++p) {
        _fruits = std::make_shared<GamePlayS03L01Fruits>(
            GamePlayS03L01Fruits::Links{.dragon = _dragonRed,
                                        .canRelease =
                                            [this] {
                                                // The height is 0 until startPlay() begins the
                                                // filling, so taps during the countdown release
                                                // nothing, and neither do taps once the meter is
                                                // full.
                                                const float h = meterHeight();
                                                return h > 0 && h < kMeterFull;
                                            },
                                        .onCatch = [this] { closeEyes(); },
                                        .onInBag = [this] { getFruit(); }},
            p);
        addChild(_fruits);
    }

    _dragonPartBag = makeAnimation("Bag_Part_Egg_", 10, false, false);
    _dragonBag = makeAnimation("Bag_Egg_", 10, false, false);
    for (auto& bag : {_dragonPartBag, _dragonBag}) {
        pivoted(bag, kTopCentre);
        addChild(decoration(bag));
        // Either layer reaching its end rests both on their first frame.
        listen(*bag, ek::events::kComplete, [this](ek::Event&) {
            _dragonBag->stop();
            _dragonPartBag->stop();
        });
    }

    _hatchMeterBase = addDecoration("HatchMeter_Base", 210, 130);
    _hatchMeterCore = addDecoration("HatchMeter_Core", 237, kMeterBottom, {0.5f, 1});
    // Scaled from its bottom edge at y 528, the filling grows upwards and ends at 528 - 357 = 171.
    _hatchMeterCore->setScaleY(0);
    _hatchMeterFilter = addDecoration("HatchMeter_Filter", 229, 170);
    _hatchSign = addDecoration("FinishPoint", 150, 160);
    tweenTo(_hatchSign, 20, {{ek::Prop::X, 140}}, {.repeat = -1, .yoyo = true});

    _countDownTF = std::make_shared<ek::TextField>(40, 40, "3", "DragonFont", 40, 0xFFFFFF);
    pivoted(_countDownTF, kCentre);
    _countDownTF->setPosition(640, 170);
    addChild(decoration(_countDownTF));

    tweenTo(_dragonRed, 60, {{ek::Prop::Y, kBobY}},
            {.ease = ek::Ease::QuadInOut, .repeat = -1, .yoyo = true});
    // Called once by hand so that wings and bag are in place before the first frame callback.
    follow();
    onEnterFrame([this] { follow(); });
    pulse(_countDownTF);

    _myTimer = makeTimer(1000, 3);
    _myTimer->onTimer = [this] { onCountDown(); };
    _myTimer->start();
}

void GamePlayS03L01::pulse(const std::shared_ptr<ek::DisplayObject>& obj) {
    // One repeat with yoyo makes it swell for 10 frames and shrink back for 10.
    tweenTo(obj, 10, {{ek::Prop::ScaleX, 1.5f}, {ek::Prop::ScaleY, 1.5f}},
            {.repeat = 1, .yoyo = true});
}

void GamePlayS03L01::onCountDown() {
    if (!_countDownTF) return;
    const int tick = _myTimer->currentCount();
    // The text starts as "3", so tick 1 shows "2" and tick 2 shows "1". Tick 3 removes the text,
    // and its null pointer is what countingDown() reads.
    if (tick < 3) {
        _countDownTF->setText(tick == 1 ? "2" : "1");
        pulse(_countDownTF);
        return;
    }
    ek::tweens().killTweensOf(_countDownTF.get());
    removeChild(_countDownTF.get());
    _countDownTF.reset();
    startPlay();
}

void GamePlayS03L01::startPlay() {
    patrol(randomInt(2) == 0 ? 1.0f : -1.0f, kLegDistance, kLegFrames);
    const float full = fullScale(*_hatchMeterCore);
    _meterTween = tweenTo(_hatchMeterCore, kFillFrames, {{ek::Prop::ScaleY, full}},
                          {.onComplete = [this] { endPlay(); }});
    _scores->startPoint();
}

void GamePlayS03L01::patrol(float dir, float distance, float frames) {
    // The first leg is half as long as the later ones because it starts in the middle. Going
    // right, the dragon moves from 640 to 940, then 600 back to 340, and so on between those two.
    // Distance and frames double together, so the average speed stays the same.
    tweenTo(_dragonRed, frames, {{ek::Prop::X, _dragonRed->x() + dir * distance}},
            {.ease = ek::Ease::QuadInOut,
             .onComplete = [this, dir] { patrol(-dir, 2 * kLegDistance, 2 * kLegFrames); }});
}

void GamePlayS03L01::follow() {
    const float x = _dragonRed->x(), y = _dragonRed->y();
    _dragonWingLeft->setPosition(x - kWingDX, y + kWingDY);
    _dragonWingRight->setPosition(x + kWingDX, y + kWingDY);
    _dragonBag->setPosition(x, y + kBagDY);
    _dragonPartBag->setPosition(x, y + kBagDY);
}

void GamePlayS03L01::closeEyes() {
    playAnimation(_dragonRed);
}

void GamePlayS03L01::getFruit() {
    playAnimation(_dragonBag);
    playAnimation(_dragonPartBag);
    playSound("dragonBagSound");
    _plusPoint = std::make_shared<GamePlayS03L01PlusPoint>();
    _plusPoint->setPosition(_dragonRed->x() - 25, _dragonRed->y() - 75);
    addChild(_plusPoint);
    _currentPoints += kPointsPerFruit;
    _scores->addPoint(kPointsPerFruit);
    // Five places with two fruits each at 10 points make 5 * 2 * 10 = 100. The test is for
    // equality, so kAllFruits must change along with those counts.
    if (_currentPoints == kAllFruits) {
        // Left running, the filling tween would call endPlay() again when it completes.
        if (_meterTween) _meterTween->kill();
        endPlay();
    }
}

void GamePlayS03L01::endPlay() {
    // This ends both the patrol and the bobbing, which are separate tweens on the dragon.
    ek::tweens().killTweensOf(_dragonRed.get());
    // After a full meter the closing tween changes nothing and is a plain pause of 90 frames;
    // after the last fruit it fills what is left. The score is read when it completes, so fruits
    // bagged during the pause still count.
    const float full = fullScale(*_hatchMeterCore);
    // A later call (the tenth fruit caught during this pause) takes the meter
    // over, so the summary follows only the last one.
    _meterTween = tweenTo(_hatchMeterCore, kClosingFrames, {{ek::Prop::ScaleY, full}},
                          {.onComplete = [this] { endLevel({.score = _currentPoints}); }});
}

}  // namespace emberkin
