/*
 * Scores one timed hold on an egg: touching it starts a tween that stretches the meter column, and
 * letting go reads the column's drawn height and turns it into points. hatch and fail are the two
 * ways out; both set _over, drop the touch listener and show the crack, and the handlers ignore
 * whatever comes after _over is set. A release outside the accepted band, too many move events or
 * a full column leads to fail.
 */
#include "gameplay/stage1/GamePlayS01L07.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/ScoresClass.h"

namespace emberkin {

namespace {
constexpr float kColumnTop = 358;     // height the column reaches at the end of the hold
constexpr float kColumnFrames = 180;  // frames from an empty column to the top
// Both limits lie outside the accepted band: 235 and 335 themselves fail.
constexpr float kTooEarly = 235, kTooLate = 335;

struct Label {
    const char* frame;
    float y;
};
constexpr Label kScale[] = {
    {"Degree140", 182}, {"DegreeStrip", 207}, {"Degree120", 222}, {"DegreeStrip", 242},
    {"Degree100", 252}, {"DegreeStrip", 272}, {"Degree80", 282},  {"DegreeStrip", 307},
    {"Degree60", 322},  {"DegreeStrip", 357}, {"Degree40", 382},  {"DegreeStrip", 427},
    {"Degree20", 462},  {"DegreeStrip", 507}, {"Degree0", 542},
};
}  // namespace

float GamePlayS01L07::columnHeight(float frames) {
    // Same cubic curve as the tween in onEggTouch, so the two must change together. Half the time,
    // 90 frames, gives 358 / 8 = 44.75; the perfect 285 comes near frame 167.
    float t = std::clamp(frames / kColumnFrames, 0.0f, 1.0f);
    return kColumnTop * t * t * t;
}

int GamePlayS01L07::releasePoints(float h) {
    if (h <= kTooEarly || h >= kTooLate) return -1;
    // Two points are lost per whole unit off 285: 300.7 is cut to 300, 15 off, and gives 70. Just
    // above 235 the result is 0, which still counts as a hatch.
    return (50 - std::abs(_totalPoints - int(h))) * 2;
}

float GamePlayS01L07::columnHeightNow() const {
    return _hatchMeterCore ? _hatchMeterCore->height() : 0.0f;
}

void GamePlayS01L07::startGame() {
    addScoresCounter();
    _nestBack = makeImage("Nest_Back_Red", 480, 400);
    addChild(_nestBack);
    _eggClean = makeImage("RedEgg_Clean", 580, 350);
    _eggClean->setName("EggClean");
    _eggListener = listen(*_eggClean, ek::events::kTouch,
                          [this](ek::Event& e) { onEggTouch(static_cast<ek::TouchEvent&>(e)); });
    addChild(_eggClean);
    _eggCrack = addDecoration("Crack_Egg_Big", 600, 355);
    _eggCrack->setName("EggCrack");
    _eggCrack->setVisible(false);
    _nestFront = addDecoration("Nest_Front_Red", 457, 445);

    _hatchMeterBase = makeImage("HatchMeter_Base", 880, 150);
    addChild(_hatchMeterBase);
    // The column grows upwards from the middle of its bottom edge. It is grown
    // through its vertical scale: a height of 0 could not be scaled back up.
    _hatchMeterCore = addDecoration("HatchMeter_Core", 907, 548, {0.5f, 1});
    if (_hatchMeterCore->localBounds().height > 0) _hatchMeterCore->setScaleY(0);
    _hatchMeterFilter = addDecoration("HatchMeter_Filter", 899, 190);
    _hatchSign = makeImage("HatchPoint", 820, 250);
    addChild(_hatchSign);
    tweenTo(_hatchSign, 20, {{ek::Prop::X, 810}}, {.repeat = -1, .yoyo = true});
    for (const auto& label : kScale) addChild(makeImage(label.frame, 930, label.y));
}

void GamePlayS01L07::onEggTouch(ek::TouchEvent& e) {
    if (_over) return;
    switch (e.phase()) {
        case ek::TouchPhase::Began: {
            if (_holding) return;
            _holding = true;
            _scores->startPoint();
            auto core = _hatchMeterCore->texture();
            float coreH = core ? core->height() : 0;
            // Scale that stretches the texture to 358: a texture 179 high would need 2. Without a
            // height it stays 0, avoiding a division by zero.
            float targetScale = coreH > 0 ? kColumnTop / coreH : 0;
            _columnTween =
                tweenTo(_hatchMeterCore, kColumnFrames, {{ek::Prop::ScaleY, targetScale}},
                        {.ease = ek::Ease::CubicIn, .onComplete = [this] {
                             if (!_over) fail();
                         }});
            break;
        }
        case ek::TouchPhase::Moved:
            if (!_holding) return;
            // Counts move events, not distance; the 26th fails the run.
            _rangeMoved += 1;
            if (_rangeMoved > _rangeMovedMax) fail();
            break;
        case ek::TouchPhase::Ended: {
            if (!_holding) return;
            // Freezes the column before its height is read.
            endHold();
            int points = releasePoints(columnHeightNow());
            if (points < 0)
                fail();
            else
                hatch(points);
            break;
        }
    }
}

void GamePlayS01L07::endHold() {
    // May run twice, for a bad release and then again from fail, hence the null test.
    if (_columnTween) _columnTween->kill();
    _columnTween.reset();
}

void GamePlayS01L07::hatch(int points) {
    _over = true;
    playSound("eggHatchSound");
    _eggCrack->setVisible(true);
    _currentPoints = points;
    _scores->addPoint(_currentPoints);
    unlisten(_eggListener);
    _eggListener = 0;
    endLevel({.score = _currentPoints});
}

void GamePlayS01L07::fail() {
    _over = true;
    endHold();
    unlisten(_eggListener);
    _eggListener = 0;
    _eggCrack->setVisible(true);
    endLevel({.score = 0, .complete = false});
}

}  // namespace emberkin
