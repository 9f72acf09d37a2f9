/*
 * Plays each level by reading its state and sending touches through the harness. solveLevel asks
 * solverFor for the bot registered under the level's stage and level number, the wrapper made by
 * typed casts the scene to the class that bot needs, and the bot then alternates input with waits
 * on the level's status. Time moves only when frames run, and each touch runs at least one, so
 * state read before an input may be out of date after it. The waits and play loops are bounded and
 * give up silently, which is why solveLevel takes its result from ended().
 */
#include "support/LevelSolvers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "framework/ScoresClass.h"
#include "framework/TimerClass.h"
#include "gameplay/stage1/GamePlayS01L01.h"
#include "gameplay/stage1/GamePlayS01L02.h"
#include "gameplay/stage1/GamePlayS01L03.h"
#include "gameplay/stage1/GamePlayS01L04.h"
#include "gameplay/stage1/GamePlayS01L05.h"
#include "gameplay/stage1/GamePlayS01L06.h"
#include "gameplay/stage1/GamePlayS01L07.h"
#include "gameplay/stage1/GamePlayS01L08.h"
#include "gameplay/stage1/GamePlayS01L09.h"
#include "gameplay/stage1/GamePlayS01L09Eggs.h"
#include "gameplay/stage1/GamePlayS01L10.h"
#include "gameplay/stage1/GamePlayS01L10Eggs.h"
#include "gameplay/stage2/GamePlayS02L01.h"
#include "gameplay/stage2/GamePlayS02L02.h"
#include "gameplay/stage2/GamePlayS02L02Dragons.h"
#include "gameplay/stage2/GamePlayS02L03.h"
#include "gameplay/stage2/GamePlayS02L04.h"
#include "gameplay/stage2/GamePlayS02L05.h"
#include "gameplay/stage2/GamePlayS02L06.h"
#include "gameplay/stage2/GamePlayS02L07.h"
#include "gameplay/stage2/GamePlayS02L08.h"
#include "gameplay/stage2/GamePlayS02L08BlackDragon.h"
#include "gameplay/stage2/GamePlayS02L09.h"
#include "gameplay/stage2/GamePlayS02L10.h"
#include "gameplay/stage2/GamePlayS02L10Dragons.h"
#include "gameplay/stage3/GamePlayS03L01.h"
#include "gameplay/stage3/GamePlayS03L01Fruits.h"
#include "gameplay/stage3/GamePlayS03L02.h"
#include "gameplay/stage3/GamePlayS03L02DragonRed.h"
#include "gameplay/stage3/GamePlayS03L03.h"
#include "gameplay/stage3/GamePlayS03L03DragonBlue.h"
#include "gameplay/stage3/GamePlayS03L04.h"
#include "gameplay/stage3/GamePlayS03L05.h"
#include "gameplay/stage3/GamePlayS03L06.h"
#include "gameplay/stage3/GamePlayS03L07.h"
#include "gameplay/stage3/GamePlayS03L07DragonBlack.h"
#include "gameplay/stage3/GamePlayS03L07Trees.h"
#include "gameplay/stage3/GamePlayS03L08.h"
#include "gameplay/stage3/GamePlayS03L09.h"
#include "gameplay/stage3/GamePlayS03L09Bushes.h"
#include "gameplay/stage3/GamePlayS03L10.h"
#include "gameplay/stage3/GamePlayS03L10Bomb.h"
#include "support/LevelPictures.h"

namespace emberkin::test {

namespace {

// A bound on every wait, so a level that never ends fails its test instead
// of hanging it.
constexpr int kGuard = 20000;

// Tests the condition before each frame, so one that already holds costs no time. Running out of
// guard is not reported, so a caller that depends on the outcome has to test it again.
void framesUntil(GameHarness& h, const std::function<bool()>& done, int guard = kGuard) {
    for (int i = 0; i < guard && !done(); ++i) h.frames(1);
}

// Takes x and y as the top left corner and stays in the parent's coordinates, with no conversion
// to the stage.
ek::Point centreOf(const ek::DisplayObject& o) {
    return {o.x() + o.width() / 2, o.y() + o.height() / 2};
}

// Turns a bot for one level class into the common LevelSolver signature, so that one map can hold
// them all.
template <class L>
LevelSolver typed(void (*play)(GameHarness&, L&, int)) {
    // A scene of another class is left unplayed, without an error; solveLevel then reports
    // whatever ended() says after its final wait.
    return [play](GameHarness& h, LevelScene& scene, int attempt) {
        if (auto* level = dynamic_cast<L*>(&scene)) play(h, *level, attempt);
    };
}

// --- Stage 1 -------------------------------------------------------------

void s01l01(GameHarness& h, GamePlayS01L01& level, int) {
    // The search is repeated for each tap because find returns only visible objects, topmost
    // first, and a tap can change which one that is. When no egg is left to see, the loop stops
    // early.
    for (int i = 0; i < 64 && !level.ended(); ++i) {
        auto* egg = h.find("Egg_*");
        if (!egg) break;
        h.tapObject(*egg);
    }
}

// Asks for egg 0 on every pass, so progress relies on an egg that reached its nest no longer being
// the first child named Egg_.
void s01l02(GameHarness& h, GamePlayS01L02& level, int) {
    for (int i = 0; i < 10 && !level.ended(); ++i) {
        dropEggInItsNest(h, level, 0);
        h.frames(20);
    }
    framesUntil(
        h, [&] { return level.ended(); }, 600);
}

// A hop is a tap of two frames plus 32 more, so fifteen hops take at most 510 frames before the
// final wait.
void s01l03(GameHarness& h, GamePlayS01L03& level, int) {
    auto walker = StageDriver::childOf<WalkCycle>(level);
    for (int hop = 0; hop < 15 && !level.ended(); ++hop) {
        h.tapObject(*walker);
        h.frames(32);
    }
    framesUntil(
        h, [&] { return level.ended(); }, 600);
}

// Keeps one touch down throughout and rubs between two points. The first move goes to the far
// point, because the press already stands on the near one.
void s01l04(GameHarness& h, GamePlayS01L04& level, int) {
    h.down(560, 400);
    for (int i = 0; i < 400 && !level.ended(); ++i) {
        if (i % 2)
            h.move(560, 400);
        else
            h.move(740, 520);
    }
    h.up(560, 400);
}

// Pairs an egg with its dragon by the colour in their names and taps the egg first, then the
// dragon. A colour that lacks either one is skipped.
void s01l05(GameHarness& h, GamePlayS01L05& level, int) {
    for (const char* color : {"Black", "Blue", "Brown", "Green", "Red"}) {
        auto egg = level.getChildByName(std::string("Egg_") + color);
        auto dragon = level.getChildByName(std::string("Dragon") + color);
        if (!egg || !dragon) continue;
        h.tapObject(*egg);
        h.tapObject(*dragon);
        h.frames(16);
    }
}

constexpr double kStepMs = 500;  // a step of the thief
constexpr double kWakingMs = 500;

// A step may start only while it would finish, with 100 ms to spare, before the waking time has
// run out. With wakeAtMs() at 5000, now + 600 must be below 5500, so the last safe start is just
// before 4900.
bool safeToStep(GameHarness& h, GamePlayS01L06& level) {
    return h.runtime().nowMs() + kStepMs + 100 < level.wakeAtMs() + kWakingMs;
}

// Gains 16 points with the shared strategy, then makes the last step by hand: it waits for sleep,
// then for a walker that can be clicked with enough time left, and taps once.
void s01l06(GameHarness& h, GamePlayS01L06& level, int) {
    using State = GamePlayS01L06::DragonState;
    stealSafely(h, level, 16);
    framesUntil(h, [&] { return level.dragonState() == State::Asleep; });
    framesUntil(h, [&] {
        return StageDriver::childOf<WalkCycle>(level)->clickAble() && safeToStep(h, level);
    });
    h.tapObject(StageDriver::childOf<WalkCycle>(level));
    framesUntil(
        h, [&] { return level.ended(); }, 600);
}

// The 167 frames include the one the press itself runs.
void s01l07(GameHarness& h, GamePlayS01L07& level, int) {
    holdEggAndRelease(h, level, 167);
}

// After a first tap low on the stage, sweeps five spots at x = 350, 500, 650, 800 and 950, up to
// six times over.
void s01l08(GameHarness& h, GamePlayS01L08& level, int) {
    h.tap(640, 620);
    for (int round = 0; round < 6 && !level.ended(); ++round)
        for (int i = 0; i < 5 && !level.ended(); ++i) h.tap(150.0f * float(i) + 350, 420);
}

void s01l09(GameHarness& h, GamePlayS01L09& level, int) {
    h.tap(640, 620);  // away from the eggs
    framesUntil(
        h, [&] { return level.cracked(); }, 2000);
    // Only one egg is tapped: the first that reports hatched(), after a pause of six frames. If
    // the wait above ran out with nothing hatched, no tap is made.
    for (int i = 0; i < 5; ++i)
        if (level.eggAt(i)->hatched()) {
            h.frames(6);
            h.tapObject(*level.eggAt(i));
            break;
        }
}

// The wait runs 50 ms past the countdown so that the chase does not begin on its last frame.
void s01l10(GameHarness& h, GamePlayS01L10& level, int) {
    h.waitMs(3000 + 50);  // the countdown
    chaseFallingEggs(h, level, 60 * 70);
    framesUntil(
        h, [&] { return level.ended(); }, 60 * 20);
}

// --- Stage 2 -------------------------------------------------------------

void s02l01(GameHarness& h, GamePlayS02L01& level, int) {
    const char* const dragons[5] = {"Dragon_Black", "Dragon_Brown", "Dragon_Red", "Dragon_Blue",
                                    "Dragon_Green"};
    // Taps allowed for each dragon, in the order of the names above: black and brown get three,
    // the others five. In steps 3 and 4 the first two are therefore passed over.
    const unsigned limits[5] = {3, 3, 5, 5, 5};
    for (unsigned step = 0; step < 5 && !level.ended(); ++step) {
        for (int i = 0; i < 5; ++i) {
            if (step >= limits[i]) continue;
            auto d = level.getChildByName(dragons[i]);
            if (!d) continue;
            // Taps the dragon's own origin turned into stage coordinates, not the centre of its
            // bounds as tapObject would.
            const auto p = d->localToGlobal({0, 0});
            h.tap(p.x, p.y);
        }
        h.waitMs(1400);  // the slowest step takes 1.3 s
    }
    framesUntil(
        h, [&] { return level.ended(); }, 600);
}

// Finishes one dragon before turning to the next. The limit of 40 taps keeps a dragon that never
// reports finished() from holding up the rest.
void s02l02(GameHarness& h, GamePlayS02L02& level, int) {
    for (auto& d : StageDriver::childrenOf<GamePlayS02L02Dragons>(level)) {
        for (int k = 0; k < 40 && !d->finished(); ++k) {
            h.tapObject(bodyOf(*d));
            h.frames(4);
        }
    }
    framesUntil(
        h, [&] { return level.ended(); }, 600);
}

void s02l03(GameHarness& h, GamePlayS02L03& level, int) {
    // This press has to come before the loop, which runs only while the status is already Playing.
    h.tapObject(pushButtonOf(level));
    for (int i = 0; i < 2000 && level.gameStatus() == GamePlayS02L03::Status::Playing; ++i) {
        h.tapObject(pushButtonOf(level));
        h.frames(1);
    }
    framesUntil(
        h, [&] { return level.ended(); }, 600);
}

void s02l04(GameHarness& h, GamePlayS02L04& level, int) {
    h.tap(100, 400);  // starts the first shot
    // A shot has three waits: for play to open, for the marker to reach the zone, and for the
    // animation of that shot to pass.
    for (int shot = 1; shot <= 4 && !level.ended(); ++shot) {
        framesUntil(
            h,
            [&] { return level.gameStatus() == GamePlayS02L04::Status::Playing || level.ended(); },
            400);
        // A press stops the marker where it stands now: press as soon as it
        // has passed into the best zone.
        framesUntil(
            h,
            [&] {
                // The newest torch is the one in play, so the last of that name is read, and it is
                // looked up again on every frame. A change of status also ends the wait, so a shot
                // that closes by itself does not use up the whole guard.
                return StageDriver::lastNamed<ek::Image>(level, "FireTorch").x() > 590 ||
                       level.gameStatus() != GamePlayS02L04::Status::Playing;
            },
            400);
        // The wait can end without the marker in the zone, and a press outside Playing would not
        // belong to this shot.
        if (level.gameStatus() != GamePlayS02L04::Status::Playing) break;
        h.down(900, 640);
        h.up(900, 640);
        framesUntil(
            h,
            [&] {
                // Holds on only while the animation belongs to this shot. Once the status or the
                // fire count moves on, the next pass can wait for Playing again.
                return !(level.gameStatus() == GamePlayS02L04::Status::Animation &&
                         level.currentFires() == shot) ||
                       level.ended();
            },
            400);
    }
    framesUntil(
        h, [&] { return level.ended(); }, 600);
}

void s02l05(GameHarness& h, GamePlayS02L05& level, int) {
    h.tap(1100, 200);  // the dive
    framesUntil(
        h, [&] { return level.gameStatus() == GamePlayS02L05::Status::Playing; }, 300);
    // The fin is looked up afresh for every waypoint, and tapObject works out its centre at that
    // moment, so the taps follow it as it moves.
    for (int i = 0; i < GamePlayS02L05::kWaypoints && !level.ended(); ++i) {
        h.tapObject(StageDriver::the<ek::Image>(level, "DragonFin"));
        h.frames(8);
    }
}

// Aims straight at the marked spot; jumpAt turns its position into the two moments to press.
void s02l06(GameHarness& h, GamePlayS02L06& level, int) {
    jumpAt(h, level, StageDriver::the<ek::Image>(level, "XSpot").x(),
           StageDriver::the<ek::Image>(level, "XSpot").y());
    framesUntil(
        h, [&] { return level.ended(); }, 600);
}

void s02l07(GameHarness& h, GamePlayS02L07& level, int) {
    h.tap(100, 100);
    framesUntil(
        h, [&] { return level.gameStatus() == GamePlayS02L07::Status::Playing; }, 120);
    // A pass costs two frames when it taps and one when it waits, so 600 passes are at most 1200
    // frames.
    for (int i = 0; i < 600 && !level.ended(); ++i) {
        if (level.gameStatus() == GamePlayS02L07::Status::Playing)
            h.tapObject(pushButtonOf(level));
        else
            h.frames(1);
    }
}

void s02l08(GameHarness& h, GamePlayS02L08& level, int) {
    tapEveryBlackDragon(h, level);
}

void s02l09(GameHarness& h, GamePlayS02L09& level, int) {
    h.tap(100, 100);
    for (int i = 0; i < 9 && !level.ended(); ++i) {
        // elementFrame() serves as the index of the dragon to tap, and is read again on each pass
        // because it can change during the 13 frames a pass takes.
        h.tapObject(*level.dragon(level.elementFrame()));
        h.frames(11);
    }
    framesUntil(
        h, [&] { return level.ended(); }, 600);
}

// Goes round the five dragons again and again, so one that is no longer asleep by a later round is
// rubbed once more.
void s02l10(GameHarness& h, GamePlayS02L10& level, int) {
    for (int round = 0; round < 40 && !level.ended(); ++round)
        for (int i = 0; i < 5 && !level.ended(); ++i)
            if (!level.dragon(i)->dragonSleep()) rubToSleep(h, level, i);
}

// --- Stage 3 -------------------------------------------------------------

void s03l01(GameHarness& h, GamePlayS03L01& level, int) {
    catchFruits(h, level, 1400);
    framesUntil(
        h, [&] { return level.ended(); }, 600);
}

// Taps only while the target height is above 400 and otherwise lets frames pass, until the level
// reports frozen().
void s03l02(GameHarness& h, GamePlayS03L02& level, int) {
    h.tapObject(bodyOf(*level.dragon()));
    for (int f = 0; f < 400 && !level.frozen(); ++f) {
        if (level.targetHeight() > 400)
            h.tapObject(bodyOf(*level.dragon()));
        else
            h.frames(1);
    }
    framesUntil(
        h, [&] { return level.ended(); }, 600);
}

// The attempt number sets the delay: attempt 2 starts 50 frames late, attempt 12 starts 300 late,
// and attempt 13 is back to none.
void s03l03(GameHarness& h, GamePlayS03L03& level, int attempt) {
    // Waits for a gap between the shots, a different one on every attempt.
    h.frames(25 * (attempt % 13));
    // Both branches take two frames, the tap through its press and release, so 200 passes are 400
    // frames. The dragon is not tapped while it is finishing or burnt.
    for (int k = 0; k < 200 && !level.gameFinished(); ++k) {
        if (!StageDriver::childOf<GamePlayS03L03DragonBlue>(level)->finishing() &&
            !StageDriver::childOf<GamePlayS03L03DragonBlue>(level)->burnt())
            h.tapObject(bodyOf(*StageDriver::childOf<GamePlayS03L03DragonBlue>(level)));
        else
            h.frames(2);
    }
    framesUntil(
        h, [&] { return level.ended(); }, 600);
}

void s03l04(GameHarness& h, GamePlayS03L04& level, int) {
    for (int f = 0; f < 6000 && !level.ended(); ++f) {
        if (level.ready())
            h.tapObject(dragonGreenOf(level));
        else
            h.frames(1);
    }
}

// Moves the finger to (x, y) in steps of at most 4 points, one frame each,
// then lets the dragon catch up.
void glide(GameHarness& h, ek::Point& at, float x, float y, int settle = 40) {
    // The longer axis sets the number of steps: from (100, 330) to (100, 421) is 91 points, 91 / 4
    // is cut to 22, and each step covers about 4.1. The minimum of one keeps a move to the same
    // place from dividing by zero.
    const float dx = x - at.x, dy = y - at.y;
    const int steps = std::max(1, int(std::max(std::abs(dx), std::abs(dy)) / 4));
    for (int i = 1; i <= steps; ++i)
        h.move(at.x + dx * float(i) / float(steps), at.y + dy * float(i) / float(steps));
    // The caller's point is updated so that the next glide starts where this one stopped.
    at = {x, y};
    h.frames(settle);
}

// Steers through the trees with a single touch, held from the first press to the last line.
void s03l05(GameHarness& h, GamePlayS03L05& level, int) {
    constexpr float kLowGap = 421, kHighGap = 230;
    std::vector<float> gapY;
    // One height per tree, in the order they are met: slot 5 has its gap at 421, any other slot at
    // 230.
    for (int slot : level.treePos()) gapY.push_back(slot == 5 ? kLowGap : kHighGap);
    ek::Point at{100, 330};
    h.down(at.x, at.y);  // starts the clock; not tracked
    glide(h, at, 100, gapY[0]);
    for (std::size_t i = 0; i < gapY.size() && !level.ended(); ++i) {
        // The finger first moves level at tree i's height to x = 320 + 200 * i, so 320, 520, 720
        // and so on, and only there changes height for the next tree. Doing both at once would cut
        // the corner and leave the gap's height too early.
        const float corridor = 320.0f + 200.0f * float(i);
        glide(h, at, corridor, gapY[i]);
        if (i + 1 < gapY.size()) glide(h, at, corridor, gapY[i + 1]);
    }
    if (!level.ended()) glide(h, at, 1200, gapY.back(), 60);
    h.up(at.x, at.y);
}

void s03l06(GameHarness& h, GamePlayS03L06& level, int) {
    h.tap(100, 700);
    for (int round = 0; round < 3 && !level.ended(); ++round) {
        // Worked out again each round, since the throw before it can have changed the totem.
        const auto keep = totemPiecesToKeep(level.totemTargetArray(), level.totemBaseArray());
        // Finds the lowest piece that is not to be kept: with 0, 2 and 3 kept, piece 1 is thrown.
        int drop = 0;
        while (std::find(keep.begin(), keep.end(), drop) != keep.end()) ++drop;
        throwTotemPiece(h, level, drop);
    }
    framesUntil(
        h, [&] { return level.ended(); }, 600);
}

void s03l07(GameHarness& h, GamePlayS03L07& level, int) {
    h.tapObject(*level.treeOfRank(3));  // out of order: starts the clock only
    h.frames(20);
    // Trees are tapped in rising rank from 1 to kTrees - 1, and each tap waits until the dragon
    // reports dragonClicked().
    for (int r = 1; r < GamePlayS03L07::kTrees && !level.ended(); ++r) {
        framesUntil(
            h, [&] { return dragonBlackOf(level).dragonClicked(); }, 200);
        h.tapObject(*level.treeOfRank(r));
        h.frames(8);
    }
    framesUntil(
        h, [&] { return level.ended(); }, 600);
}

void s03l08(GameHarness& h, GamePlayS03L08& level, int) {
    for (int meal = 1; meal <= 19 && !level.ended(); ++meal) {
        framesUntil(
            h, [&] { return level.side() != GamePlayS03L08::Stump::Nothing; }, 600);
        // The wait may have run out, and there is no stump to tap for Nothing.
        if (level.side() == GamePlayS03L08::Stump::Nothing) break;
        h.tapObject(*level.base(level.side()));
    }
    framesUntil(
        h, [&] { return level.ended(); }, 600);
}

void s03l09(GameHarness& h, GamePlayS03L09& level, int) {
    h.tap(1200, 700);  // "GO !!", the first shuffle
    for (int q = 1; q <= GamePlayS03L09::kQuestions && !level.ended(); ++q) {
        framesUntil(
            h, [&] { return level.bushTouchAble(); }, 3000);
        // Stops instead of answering when the bushes never opened for touch within 3000 frames.
        if (!level.bushTouchAble()) break;
        h.tapObject(*level.bushOf(level.dragonColor()));
    }
    framesUntil(
        h, [&] { return level.ended(); }, 600);
}

void s03l10(GameHarness& h, GamePlayS03L10& level, int) {
    h.tap(640, 100);
    std::array<bool, 5> tapped{};
    // Each pass runs a single frame so that the exact fuse count of 30 can be caught; a tap adds
    // two more. The tapped flags stop a second tap on a bomb whose count still reads 30.
    for (int guard = 0; guard < 2000 && !level.ended(); ++guard) {
        for (int i = 0; i < 5; ++i) {
            auto bomb = level.bombAt(i);
            // Put out on the last segment: the most points.
            if (!tapped[i] && bomb->fired() && bomb->fuseCount() == 30) {
                h.tapObject(StageDriver::the<ek::FrameAnimation>(*bomb, "Bomb"));
                tapped[i] = true;
            }
        }
        h.frames(1);
    }
}

}  // namespace

// Drags the k-th egg, counted from 0 in child order, to the nest of the same colour. Nothing
// happens if there is no such egg or nest.
void dropEggInItsNest(GameHarness& h, GamePlayS01L02& level, int k) {
    int seen = 0;
    for (const auto& child : level.children()) {
        // The counter moves only for names that begin with Egg_, because the test before it cuts
        // the expression short for other children.
        if (child->name().rfind("Egg_", 0) != 0 || seen++ != k) continue;
        // Egg_Red leads to Nest_Red_, with the trailing underscore.
        auto nest = level.getChildByName("Nest_" + child->name().substr(4) + "_");
        if (!nest) return;
        const ek::Point from = centreOf(*child), target = centreOf(*nest);
        // The finger is let go half an egg right of and below the nest's centre: an egg of 60 by
        // 80 over a nest centred at (400, 500) is released at (430, 540). All positions are read
        // before the press, because the frames that follow can move things.
        const float dx = child->width() / 2, dy = child->height() / 2;
        h.down(from.x, from.y);
        h.move(target.x + dx, target.y + dy);
        h.up(target.x + dx, target.y + dy);
        // Leaving here also avoids walking on through a child list that those frames may have
        // changed.
        return;
    }
}

void stealSafely(GameHarness& h, GamePlayS01L06& level, int steps) {
    using State = GamePlayS01L06::DragonState;
    // The goal is counted in points, not taps, so a tap that earns nothing is simply followed by
    // another.
    const int target = level.currentPoints() + steps;
    for (int guard = 0; guard < 100000 && level.currentPoints() < target && !level.ended();
         ++guard) {
        const bool asleep = level.dragonState() == State::Asleep;
        // Before play has started the waking time is not consulted, so the first tap is not held
        // back by it.
        const bool time = !level.playStarted() || safeToStep(h, level);
        if (asleep && time && StageDriver::childOf<WalkCycle>(level)->clickAble())
            h.tapObject(StageDriver::childOf<WalkCycle>(level));
        else
            h.frames(1);
    }
}

// The press counts as the first held frame, so frames - 1 follow; a value of 1 or less still holds
// for one.
float holdEggAndRelease(GameHarness& h, GamePlayS01L07& level, int frames) {
    auto egg = &StageDriver::the<ek::Image>(level, "EggClean");
    const float x = egg->x() + egg->width() / 2, y = egg->y() + egg->height() / 2;
    h.down(x, y);
    if (frames > 1) h.frames(frames - 1);
    // Read before the release, which runs a frame of its own in which the height could change.
    const float seen = level.columnHeightNow();
    h.up(x, y);
    return seen;
}

// Every pass runs exactly one frame, whichever branch it takes, so maxFrames is a true frame
// count; a final release adds one.
void chaseFallingEggs(GameHarness& h, GamePlayS01L10& level, int maxFrames) {
    using L10 = GamePlayS01L10;
    bool held = false;
    for (int f = 0; f < maxFrames && !level.ended(); ++f) {
        // Chosen anew on every pass and never kept across a frame, since an egg can be removed in
        // between. The flying egg with the greatest y wins.
        const GamePlayS01L10Eggs* target = nullptr;
        for (const auto& c : level.children()) {
            auto* egg = dynamic_cast<const GamePlayS01L10Eggs*>(c.get());
            if (egg && egg->flying() && (!target || egg->y() > target->y())) target = egg;
        }
        if (!target) {
            if (held)
                h.up(L10::kKnobCentre, L10::kKnobY), held = false;
            else
                h.frames(1);
            continue;
        }
        const float dx = target->x() - dragonRedOf(level).x();
        // An egg 35 points to the right pushes the knob to 700, one 35 to the left to 580, and
        // within 20 points either way it rests in the centre, which stops the dragon from swinging
        // about its target.
        const float push = dx > 20 ? 700.0f : (dx < -20 ? 580.0f : L10::kKnobCentre);
        if (!held) {
            // The touch has to begin on the knob's centre; the push itself follows on the next
            // pass.
            h.down(L10::kKnobCentre, L10::kKnobY);
            held = true;
        } else {
            h.move(push, L10::kKnobY);
        }
    }
    if (held) h.up(L10::kKnobCentre, L10::kKnobY);
}

void jumpAt(GameHarness& h, GamePlayS02L06& level, float aimX, float aimY) {
    // Frames until the pointer's position falls in the wanted 5- or 10-point
    // step, then a press; the pointers sweep 2.5 points a frame.
    auto pressWhen = [&](GamePlayS02L06::Status status, const std::function<bool()>& ready) {
        // Waiting for the status first keeps a press from landing while the other pointer is still
        // running.
        framesUntil(
            h, [&] { return level.gameStatus() == status; }, 600);
        framesUntil(h, ready, 600);
        h.tapObject(pushButtonOf(level));
    };
    h.tap(100, 100);
    // Turns the aim into pointer positions, rounded down to a step: aimX 620 gives 210 / 4 + 450 =
    // 502.5 and so 500, aimY 430 gives 210 / 2 + 550 = 655 and so 650. Both sides of the later
    // comparisons are whole multiples, so testing them with == is exact.
    const float stepX = std::floor(((aimX - 410) / 4 + 450) / 5) * 5;
    const float stepY = std::floor(((aimY - 220) / 2 + 550) / 10) * 10;
    pressWhen(GamePlayS02L06::Status::XPointer, [&] {
        return std::floor(StageDriver::the<ek::Image>(level, "XPointer").x() / 5) * 5 == stepX;
    });
    pressWhen(GamePlayS02L06::Status::YPointer, [&] {
        return std::floor(StageDriver::the<ek::Image>(level, "YPointer").y() / 10) * 10 == stepY;
    });
    h.waitMs(2000);
}

std::vector<int> tapEveryBlackDragon(GameHarness& h, GamePlayS02L08& level) {
    std::vector<int> spots;
    for (int i = 0; i < 5000 && !level.ended(); ++i) {
        auto d = level.current();
        if (d && d->clickAble()) {
            // Noted before the tap, whose two frames may already bring the next dragon and a new
            // number.
            spots.push_back(level.prevRand());
            h.tapObject(*d);
        } else {
            h.frames(1);
        }
    }
    return spots;
}

// Presses on the dragon and swings the finger 6 points to either side of its current position, one
// move a frame, until it sleeps, the level ends or the frames run out. The release is sent in all
// three cases.
void rubToSleep(GameHarness& h, GamePlayS02L10& level, int i, int frames) {
    auto d = level.dragon(i);
    h.down(d->x(), d->y());
    for (int k = 0; k < frames && !d->dragonSleep() && !level.ended(); ++k)
        h.move(d->x() + (k % 2 ? 6.0f : -6.0f), d->y());
    h.up(d->x(), d->y());
}

void catchFruits(GameHarness& h, GamePlayS03L01& level, int frames) {
    for (int f = 0; f < frames && !level.ended(); ++f) {
        bool tapped = false;
        for (auto& place : StageDriver::childrenOf<GamePlayS03L01Fruits>(level)) {
            auto touch = StageDriver::named<ek::Image>(*place, "FruitTouch");
            if (!touch || !touch->parent()) continue;
            if (std::abs(dragonRedOf(level).x() - touch->x()) < 60) {
                h.tapObject(*touch);
                tapped = true;
                // The tap ran two frames, so the positions are stale and the scan starts over.
                break;
            }
        }
        if (!tapped) h.frames(1);
    }
}

std::vector<int> totemPiecesToKeep(const std::vector<std::string>& target,
                                   const std::vector<std::string>& base) {
    std::vector<int> keep;
    // The size of keep is also the index of the next base piece to match. Target A, B, A, C with
    // base A, C keeps 0 and 3; if the base cannot be matched in order, the list comes back shorter
    // than it.
    for (int t = 0; t < int(target.size()) && keep.size() < base.size(); ++t)
        if (target[std::size_t(t)] == base[keep.size()]) keep.push_back(t);
    return keep;
}

void throwTotemPiece(GameHarness& h, GamePlayS03L06& level, int t) {
    auto piece = level.pieceFromBottom(t);
    if (!piece) return;
    // Pulls the piece 250 points to the left in ten moves; the frames afterwards let the totem
    // settle.
    h.drag(piece->x(), piece->y(), piece->x() - 250, piece->y(), 10);
    h.frames(15);
}

LevelSolver solverFor(int stage, int level) {
    // Built once, on the first call, and shared by later ones.
    static const std::map<std::pair<int, int>, LevelSolver> solvers = {
        {{1, 1}, typed(&s01l01)},  {{1, 2}, typed(&s01l02)},  {{1, 3}, typed(&s01l03)},
        {{1, 4}, typed(&s01l04)},  {{1, 5}, typed(&s01l05)},  {{1, 6}, typed(&s01l06)},
        {{1, 7}, typed(&s01l07)},  {{1, 8}, typed(&s01l08)},  {{1, 9}, typed(&s01l09)},
        {{1, 10}, typed(&s01l10)}, {{2, 1}, typed(&s02l01)},  {{2, 2}, typed(&s02l02)},
        {{2, 3}, typed(&s02l03)},  {{2, 4}, typed(&s02l04)},  {{2, 5}, typed(&s02l05)},
        {{2, 6}, typed(&s02l06)},  {{2, 7}, typed(&s02l07)},  {{2, 8}, typed(&s02l08)},
        {{2, 9}, typed(&s02l09)},  {{2, 10}, typed(&s02l10)}, {{3, 1}, typed(&s03l01)},
        {{3, 2}, typed(&s03l02)},  {{3, 3}, typed(&s03l03)},  {{3, 4}, typed(&s03l04)},
        {{3, 5}, typed(&s03l05)},  {{3, 6}, typed(&s03l06)},  {{3, 7}, typed(&s03l07)},
        {{3, 8}, typed(&s03l08)},  {{3, 9}, typed(&s03l09)},  {{3, 10}, typed(&s03l10)},
    };
    auto it = solvers.find({stage, level});
    // An empty function tests false, which solveLevel uses to recognise a level without a bot.
    return it == solvers.end() ? LevelSolver{} : it->second;
}

bool solveLevel(GameHarness& h, LevelScene& level, int attempt) {
    auto solver = solverFor(level.stageNumber(), level.levelNumber());
    if (!solver) return false;
    solver(h, level, attempt);
    // Gives the level up to 1800 more frames, since some bots return right after their last input.
    framesUntil(
        h, [&] { return level.ended(); }, 60 * 30);
    return level.ended();
}

}  // namespace emberkin::test
