/*
 * Leads a fin along a winding river, one tile per tap. startGame lays the tiles from a code table
 * and stacks the hidden fin, the masking water and the splash over them. The first touch makes the
 * dragon jump in, which leads through the splash to the fin rising, and only then does the fin
 * accept taps. Each tap moves it to the next entry of the two waypoint tables until the last one
 * stops the timer and ends the level.
 */
#include "gameplay/stage2/GamePlayS02L05.h"

#include "framework/Pictures.h"
#include "framework/TimerClass.h"

namespace emberkin {

namespace {
constexpr float kTile = 80;
constexpr float kRiverX = 280, kRiverY = 240;
// The fin starts 30 below its swimming height. kFinStartX and kFinUpY are the centre of the first
// river tile, 2 low like the waypoints.
constexpr float kFinStartX = 320, kFinDiveY = 312, kFinUpY = 282;
constexpr float kRippleBelowFin = 10;
constexpr float kFinMoveFrames = 10;
}  // namespace

// Codes by the sides a tile joins: 1 W-E, 2 E-S, 3 W-S, 4 N-S, 5 N-E, 6 N-W.
const GamePlayS02L05::RiverMap& GamePlayS02L05::placeARRAY() {
    // 0 means no tile. The river runs from the top left to the bottom right over 29 tiles; without
    // the first, that leaves the 28 entries in each waypoint table. A change here needs matching
    // changes in both tables.
    static const RiverMap map = {{
        {1, 1, 1, 1, 3, 0, 2, 1, 3},
        {0, 0, 0, 0, 4, 0, 4, 0, 4},
        {2, 1, 1, 1, 6, 0, 4, 0, 4},
        {4, 0, 0, 0, 0, 0, 4, 0, 4},
        {5, 1, 1, 1, 1, 1, 6, 0, 4},
    }};
    return map;
}

// The centres of the tiles after the first one along the river, 2 points low.
const std::array<float, GamePlayS02L05::kWaypoints>& GamePlayS02L05::placeXArray() {
    // The two tables are read with the same index. The fifth entry is column 4, row 1: x is 80 * 4
    // + 280 + 40 = 640, and y is 80 * 1 + 240 + 40 + 2 = 362.
    static const std::array<float, kWaypoints> xs = {
        400, 480, 560, 640, 640, 640, 560, 480, 400, 320, 320, 320, 400, 480,
        560, 640, 720, 800, 800, 800, 800, 800, 880, 960, 960, 960, 960, 960};
    return xs;
}

const std::array<float, GamePlayS02L05::kWaypoints>& GamePlayS02L05::placeYArray() {
    static const std::array<float, kWaypoints> ys = {
        282, 282, 282, 282, 362, 442, 442, 442, 442, 442, 522, 602, 602, 602,
        602, 602, 602, 602, 522, 442, 362, 282, 282, 282, 362, 442, 522, 602};
    return ys;
}

void GamePlayS02L05::startGame() {
    addTimerCounter();
    const auto waterFrames = frames("Water_");
    const auto& map = placeARRAY();
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const int code = map[r][c];
            if (code == 0) continue;
            auto tile = std::make_shared<ek::FrameAnimation>(waterFrames, 1);
            addAnimation(tile);
            // Codes count from 1 and frames from 0. A code beyond the loaded frames leaves the
            // tile on its current frame.
            if (code - 1 < tile->numFrames()) tile->setCurrentFrame(code - 1);
            tile->pause();
            tile->setPosition(kTile * c + kRiverX, kTile * r + kRiverY);
            addChild(tile);
        }
    }

    _dragonBlue =
        std::make_shared<ek::Image>(frameOf("DragonWalkCycleAtlas", "Dragon_Blue_Slide_Cut_0001"));
    pivoted(_dragonBlue, kBottomCentre);
    _dragonBlue->setPosition(220, 310);
    _dragonBlue->setScale(0.5f);
    addChild(_dragonBlue);

    _dragonFin = makeImage("Fin", kFinStartX, kFinDiveY, kCentre);
    _dragonFin->setName("DragonFin");
    addChild(_dragonFin);
    // Added after the dragon and the fin so that it is drawn over them and hides what is below the
    // surface.
    addDecoration("Fake_Masking_Water", 280, 293);

    _waterSplash = makeAnimation("Water_Splash_", 15, false, false);
    _waterSplash->setPosition(280, 275);
    _waterSplash->setVisible(false);
    addChild(decoration(_waterSplash));

    _finWaterRipple = makeAnimation("Fin_Water_Ripple_", 3, true, false);
    _finWaterRipple->setName("FinWaterRipple");
    pivoted(_finWaterRipple, kCentre);
    _finWaterRipple->setPosition(kFinStartX, kFinUpY + kRippleBelowFin);
    _finWaterRipple->setVisible(false);
    addChild(decoration(_finWaterRipple));
}

void GamePlayS02L05::onFirstTouch(ek::TouchEvent&) {
    playSound("waterSplashSound");
    dive();
}

void GamePlayS02L05::dive() {
    // The start position is read once, before any tween moves the dragon, so that the delayed
    // tweens share fixed goals.
    const float x0 = _dragonBlue->x(), y0 = _dragonBlue->y();
    tweenTo(_dragonBlue, 10, {{ek::Prop::ScaleY, 0.4f}});
    tweenTo(_dragonBlue, 5, {{ek::Prop::ScaleY, 0.55f}}, {.delay = 10});
    // The hop up and down along the same curve.
    tweenTo(_dragonBlue, 10, {{ek::Prop::Y, y0 - 30}},
            {.ease = ek::Ease::CubicOut, .delay = 10, .repeat = 1, .yoyo = true});
    // Ends at x 320, where the fin waits, on frame 30, just as the hop is over. The splash
    // therefore starts while the last tween pulls the dragon under.
    tweenTo(_dragonBlue, 20, {{ek::Prop::X, x0 + 100}},
            {.delay = 10, .onComplete = [this] { surface(); }});
    tweenTo(_dragonBlue, 10, {{ek::Prop::Y, y0 + 50}}, {.delay = 30});
}

void GamePlayS02L05::surface() {
    // The listener is in place before the splash plays, so its completion can't be missed.
    listen(*_waterSplash, ek::events::kComplete, [this](ek::Event&) {
        // Status stays Ready until the fin is up; a later completion of the splash is ignored.
        if (_gameStatus != Status::Ready) return;
        _waterSplash->setVisible(false);
        _waterSplash->stop();
        tweenTo(_dragonFin, 10, {{ek::Prop::Y, kFinUpY}}, {.onComplete = [this] {
                    _finWaterRipple->setVisible(true);
                    playAnimation(_finWaterRipple);
                    // Taps count only from here, after the fin has fully risen.
                    _gameStatus = Status::Playing;
                    listen(*_dragonFin, ek::events::kTouch,
                           [this](ek::Event& e) { onFinTouch(e); });
                }});
    });
    _waterSplash->setVisible(true);
    playAnimation(_waterSplash);
}

void GamePlayS02L05::onFinTouch(ek::Event& e) {
    if (static_cast<ek::TouchEvent&>(e).phase() != ek::TouchPhase::Began ||
        _gameStatus != Status::Playing)
        return;
    // Blocks further taps until the move ends, so that no waypoint is skipped.
    _gameStatus = Status::Animation;
    playSound("waterSloshSound");
    // _currentPoints is the index of the next waypoint, not a score; the first tap uses entry 0,
    // the second tile of the river.
    const float x = placeXArray()[_currentPoints], y = placeYArray()[_currentPoints];
    // The ripple moves for the same time as the fin and keeps 10 below it.
    tweenTo(_finWaterRipple, kFinMoveFrames,
            {{ek::Prop::X, x}, {ek::Prop::Y, y + kRippleBelowFin}});
    tweenTo(_dragonFin, kFinMoveFrames, {{ek::Prop::X, x}, {ek::Prop::Y, y}},
            {.onComplete = [this] {
                // The index stops at the last entry and so stays inside the tables. On that last
                // move the status also remains Animation, which keeps later taps from doing
                // anything.
                if (_currentPoints < kWaypoints - 1) {
                    ++_currentPoints;
                    _gameStatus = Status::Playing;
                    return;
                }
                _timer->stopTimer();
                endLevel({.complete = true});
            }});
}

}  // namespace emberkin
