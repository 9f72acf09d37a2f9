// Steps a player sees that the result does not show: puffs that go when
// their clip ends, how far and how fast things move on their way.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/FrameAnimation.h"
#include "gameplay/stage1/GamePlayS01L03.h"
#include "gameplay/stage1/GamePlayS01L05.h"
#include "gameplay/stage2/GamePlayS02L04.h"
#include "gameplay/stage2/GamePlayS02L06.h"
#include "gameplay/stage2/GamePlayS02L10.h"
#include "gameplay/stage3/GamePlayS03L01.h"
#include "gameplay/stage3/GamePlayS03L03.h"
#include "gameplay/stage3/GamePlayS03L03DragonRed.h"
#include "support/GameHarness.h"
#include "support/LevelPictures.h"
#include "support/LevelSolvers.h"

namespace emberkin {
namespace {
using test::StageDriver;

using test::eggOf;
using test::GameHarness;
using test::pushButtonOf;

// Tapping eggs of the first level: each leaves a puff of smoke, played once
// at 15 frames a second (four game frames a picture), that is gone as soon
// as its clip ends.
TEST(ShownSteps, EachTappedEggsPuffGoesAtTheEndOfItsClip) {
    GameHarness h;
    ASSERT_NE(h.startLevel(1, 1), nullptr);
    // Column c, row r: top left corner (100 c + 255, 120 r + 180).
    const int eggs[][2] = {{0, 0}, {7, 3}, {3, 2}};
    for (const auto& egg : eggs) {
        SCOPED_TRACE("column " + std::to_string(egg[0]) + " row " + std::to_string(egg[1]));
        h.tap(100.0f * float(egg[0]) + 255 + 20, 120.0f * float(egg[1]) + 180 + 20);
        ASSERT_EQ(h.count("Smoke_Puff_*"), 1) << "the tap's puff";
        auto* puff = dynamic_cast<ek::FrameAnimation*>(h.find("Smoke_Puff_*"));
        ASSERT_NE(puff, nullptr);
        // The clip's clock runs from the touch's own frame, the first of the
        // tap's two: its last picture shows on the frame 4 n - 3 after the tap.
        const int clipFrames = puff->numFrames() * 4;
        h.frames(clipFrames - 3);
        EXPECT_EQ(h.count("Smoke_Puff_*"), 1) << "still playing";
        h.frames(1);
        EXPECT_EQ(h.count("Smoke_Puff_*"), 0) << "gone with its clip";
    }
}

// The fifteenth tap of the third level tosses the egg: up 100 points in 15
// frames and back in 15 more, while it moves 200 points left in 30.
TEST(ShownSteps, TheEggIsTossedAHundredPointsUpAndTwoHundredLeft) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS01L03>(1, 3);
    ASSERT_NE(level, nullptr);
    auto walker = StageDriver::childOf<WalkCycle>(*level);
    for (int hop = 0; hop < 14; ++hop) {
        h.tapObject(*walker);
        h.frames(32);
    }
    ASSERT_EQ(level->currentPoints(), 14);
    h.frames(5);
    const float x0 = eggOf(*level).x(), y0 = eggOf(*level).y();
    h.tapObject(*walker);
    float highest = y0;
    int highestFrame = 0;
    for (int f = 1; f <= 30; ++f) {
        h.frames(1);
        if (eggOf(*level).y() < highest) {
            highest = eggOf(*level).y();
            highestFrame = f;
        }
    }
    EXPECT_NEAR(y0 - highest, 100, 0.5f);
    EXPECT_NEAR(highestFrame, 15, 1);
    EXPECT_NEAR(eggOf(*level).y(), y0, 0.5f);
    EXPECT_NEAR(eggOf(*level).x(), x0 - 200, 0.5f);
}

// The colour-matching level: a picked egg's ring shows centred on it at scale
// 1 and shrinks to 0.8 in 15 frames, evenly; picking the next egg starts
// the ring again on that egg.
TEST(ShownSteps, ThePickedEggsRingShrinksToFourFifthsInFifteenFrames) {
    GameHarness h(4);
    auto level = h.startLevelAs<GamePlayS01L05>(1, 5);
    ASSERT_NE(level, nullptr);
    const auto* ring = &StageDriver::the<ek::Image>(*level, "EggHighlight");
    for (const char* color : {"Black", "Blue", "Brown", "Green", "Red"}) {
        SCOPED_TRACE(color);
        auto egg = level->getChildByName(std::string("Egg_") + color);
        ASSERT_NE(egg, nullptr);
        h.tapObject(*egg);  // the ring starts as the touch ends
        EXPECT_TRUE(ring->visible());
        EXPECT_FLOAT_EQ(ring->x(), egg->x());
        EXPECT_FLOAT_EQ(ring->y(), egg->y());
        // The tap took one frame of the tween's fifteen.
        for (int f = 2; f <= 15; ++f) {
            h.frames(1);
            const float want = 1 - 0.2f * float(f) / 15;
            EXPECT_NEAR(ring->scaleX(), want, 1e-4f) << "frame " << f;
            EXPECT_NEAR(ring->scaleY(), want, 1e-4f) << "frame " << f;
        }
        h.frames(5);
        EXPECT_NEAR(ring->scaleX(), 0.8f, 1e-5f);
        EXPECT_NEAR(ring->scaleY(), 0.8f, 1e-5f);
    }
}

// The race: every one of the five racers is drawn at 0.8 of its size, on
// both axes, before and after its first step.
TEST(ShownSteps, EachRacerIsDrawnAtFourFifthsOfItsSize) {
    GameHarness h;
    auto level = h.startLevel(2, 1);
    ASSERT_NE(level, nullptr);
    for (const char* name :
         {"Dragon_Black", "Dragon_Brown", "Dragon_Red", "Dragon_Blue", "Dragon_Green"}) {
        SCOPED_TRACE(name);
        auto racer = level->getChildByName(name);
        ASSERT_NE(racer, nullptr);
        EXPECT_FLOAT_EQ(racer->scaleX(), 0.8f);
        EXPECT_FLOAT_EQ(racer->scaleY(), 0.8f);
        h.tapObject(*racer);
        h.frames(40);
        EXPECT_FLOAT_EQ(racer->scaleX(), 0.8f);
        EXPECT_FLOAT_EQ(racer->scaleY(), 0.8f);
    }
}

// The cooking meter: left alone, each shot's marker slides evenly from 385 to
// 740 in 120, 60, 40 and 30 frames, and the dragon fires by itself there.
TEST(ShownSteps, EachUntouchedMarkerSlidesFrom385To740AtItsShotsSpeed) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L04>(2, 4);
    ASSERT_NE(level, nullptr);
    h.tap(100, 400);  // starts the first shot
    const int slideFrames[4] = {120, 60, 40, 30};
    for (int shot = 1; shot <= 4; ++shot) {
        SCOPED_TRACE("shot " + std::to_string(shot));
        int guard = 0;
        while (level->gameStatus() != GamePlayS02L04::Status::Playing && ++guard < 400) h.frames(1);
        ASSERT_EQ(level->currentFires(), shot);
        auto marker = &StageDriver::lastNamed<ek::Image>(*level, "FireTorch");
        float last = marker->x();
        int moving = 0;
        const float step = (740.0f - 385.0f) / float(slideFrames[shot - 1]);
        while (level->gameStatus() == GamePlayS02L04::Status::Playing && moving < 200) {
            h.frames(1);
            const float x = marker->x();
            if (x != last) {
                ++moving;
                EXPECT_NEAR(x - last, step, 1e-3f) << "moving frame " << moving;
            }
            last = x;
        }
        EXPECT_FLOAT_EQ(last, 740) << "fired where it stopped";
        EXPECT_NEAR(moving, slideFrames[shot - 1], 1);
    }
}

// The jump: the distance from the mark to the dragon's feet counts in whole
// points, its fraction dropped (100 up to 20, then 120 minus the distance,
// nothing from 120 on), wherever the mark lies and the dragon lands.
TEST(ShownSteps, TheJumpScoresTheDistanceWithItsFractionDropped) {
    int fractionsAboveHalf = 0;
    const float offsets[][2] = {{40, 20}, {-60, 40}, {80, -20}, {20, 60}, {-40, -40}, {100, 0}};
    for (int seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GameHarness h(std::uint64_t(seed) * 7);
        auto level = h.startLevelAs<GamePlayS02L06>(2, 6);
        ASSERT_NE(level, nullptr);
        const auto& off = offsets[seed - 1];
        test::jumpAt(h, *level, StageDriver::the<ek::Image>(*level, "XSpot").x() + off[0],
                     StageDriver::the<ek::Image>(*level, "XSpot").y() + off[1]);
        ASSERT_TRUE(level->ended());
        const double dx =
            double(StageDriver::the<ek::Image>(*level, "XSpot").x()) - double(level->dragon()->x());
        const double dy =
            double(StageDriver::the<ek::Image>(*level, "XSpot").y()) - double(level->dragon()->y());
        const double d = std::sqrt(dx * dx + dy * dy);
        const int whole = int(d);
        if (d - whole >= 0.5 && whole > 20 && whole < 120) ++fractionsAboveHalf;
        const int want = whole <= 20 ? 100 : whole <= 120 ? 120 - whole : 0;
        EXPECT_EQ(level->currentPoints(), want) << "distance " << d;
    }
    EXPECT_GT(fractionsAboveHalf, 0) << "some landing must tell dropping from rounding";
}

// The second press: the dragon crouches for half a second (30 frames) before
// it leaves the ground, then flies px / 600 seconds to its landing point.
TEST(ShownSteps, TheDragonCrouchesHalfASecondBeforeItsJump) {
    for (std::uint64_t seed : {3u, 9u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GameHarness h(seed);
        auto level = h.startLevelAs<GamePlayS02L06>(2, 6);
        ASSERT_NE(level, nullptr);
        h.tap(100, 100);
        for (auto status : {GamePlayS02L06::Status::XPointer, GamePlayS02L06::Status::YPointer}) {
            for (int guard = 0; guard < 600 && level->gameStatus() != status; ++guard) h.frames(1);
            ASSERT_EQ(level->gameStatus(), status);
            h.frames(7);
            h.tapObject(pushButtonOf(*level));
        }
        const float px = StageDriver::the<ek::Image>(*level, "XPointer").x();
        const float x0 = level->dragon()->x(), y0 = level->dragon()->y();
        int still = 0;
        while (still < 200 && level->dragon()->x() == x0 && level->dragon()->y() == y0) {
            h.frames(1);
            ++still;
        }
        EXPECT_NEAR(still, 30, 1) << "frames on the ground after the press";
        int flying = 0;
        while (flying < 200 && !level->ended()) {
            h.frames(1);
            ++flying;
        }
        EXPECT_NEAR(flying, px / 600 * 60, 2) << "frames in the air";
    }
}

// The sleeping level's spiral turns once counter-clockwise a second: a
// sixtieth of a turn each frame, on and on.
TEST(ShownSteps, TheSpiralTurnsOnceASecondCounterClockwise) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L10>(2, 10);
    ASSERT_NE(level, nullptr);
    const auto* spiral = &StageDriver::the<ek::Image>(*level, "HypnoticEffect");
    const double turn = 2 * 3.14159265358979;
    h.frames(2);
    for (int f = 0; f < 150; ++f) {
        const double before = spiral->rotation();
        h.frames(1);
        double step = double(spiral->rotation()) - before;
        if (step > 0) step -= turn;  // a new turn began
        EXPECT_NEAR(step, -turn / 60, 1e-3) << "frame " << f;
    }
}

// The fruit level's meter fills evenly from 0 to 357 points high in 900
// frames (15 seconds) once the count-down is over, and play ends when full.
TEST(ShownSteps, TheFruitMeterFillsIn900Frames) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS03L01>(3, 1);
    ASSERT_NE(level, nullptr);
    for (int guard = 0; guard < 400 && level->countingDown(); ++guard) h.frames(1);
    ASSERT_FALSE(level->countingDown());
    int frames = 0;
    float last = level->meterHeight();
    while (frames < 1200 && !level->ended()) {
        h.frames(1);
        ++frames;
        const float height = level->meterHeight();
        if (!level->ended() && frames > 1) {
            EXPECT_NEAR(height - last, 357.0f / 900, 2e-3f) << "frame " << frames;
        }
        last = height;
        if (height >= 357) break;
    }
    EXPECT_NEAR(frames, 900, 1);
    EXPECT_NEAR(last, 357, 0.5f);
}

// The fire level's four red dragons, left alone: each shoots again 30 frames
// of breath-in, 70 of flight and its own pause (1500, 3500, 500 and 2500 ms,
// in the order they are added) after its last shot.
TEST(ShownSteps, EachRedDragonShootsAgainAfterItsOwnPause) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS03L03>(3, 3);
    ASSERT_NE(level, nullptr);
    const auto& reds = StageDriver::childrenOf<GamePlayS03L03DragonRed>(*level);
    ASSERT_EQ(reds.size(), 4u);
    const double pauseMs[4] = {1500, 3500, 500, 2500};
    std::vector<std::vector<int>> shotFrames(4);
    for (int frame = 0; frame < 1000; ++frame) {
        for (std::size_t i = 0; i < 4; ++i)
            if (int(shotFrames[i].size()) < reds[i]->shots()) shotFrames[i].push_back(frame);
        h.frames(1);
    }
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("red dragon " + std::to_string(i + 1));
        ASSERT_GE(shotFrames[i].size(), 3u);
        for (std::size_t k = 1; k < 3; ++k)
            EXPECT_NEAR(shotFrames[i][k] - shotFrames[i][k - 1], 100 + pauseMs[i] * 60 / 1000, 2)
                << "between shots " << k << " and " << k + 1;
    }
}

}  // namespace
}  // namespace emberkin
