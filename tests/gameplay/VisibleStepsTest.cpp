// Steps a player sees that do not change the score: how an egg cracks, how
// often dust rises, when a smoke puff goes, how long the dragons stay hidden
// before the bushes move again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/FrameAnimation.h"
#include "gameplay/stage1/GamePlayS01L08.h"
#include "gameplay/stage3/GamePlayS03L08.h"
#include "gameplay/stage3/GamePlayS03L09.h"
#include "platform/headless/ObjectFinder.h"
#include "support/GameHarness.h"

namespace emberkin {
namespace {

using test::GameHarness;

int soundsNamed(const GameHarness& h, const std::string& name) {
    int n = 0;
    for (const auto& e : h.events("sound")) n += e["name"] == name;
    return n;
}

// Each of the five eggs of the tapping level, tapped five times on its own:
// the first tap shows the small crack, the third the wide one (held), the
// fifth hatches it; taps one to four splat.
TEST(VisibleSteps, EachEggCracksOnItsFirstAndThirdTapAndHatchesOnItsFifth) {
    const char* hatched[5] = {"Egg_Red_Hatch", "Egg_Blue_Hatch", "Egg_Green_Hatch",
                              "Egg_Brown_Hatch", "Egg_Black_Hatch"};
    struct Step {
        int small, wide;
        bool hatched;
        const char* sound;
    };
    const Step steps[5] = {{1, 0, false, "eggSplatSound"},
                           {1, 0, false, "eggSplatSound"},
                           {0, 1, false, "eggSplatSound"},
                           {0, 1, false, "eggSplatSound"},
                           {0, 0, true, "eggHatchSound"}};
    for (int egg = 0; egg < 5; ++egg) {
        SCOPED_TRACE("egg " + std::to_string(egg));
        GameHarness h;
        auto level = h.startLevelAs<GamePlayS01L08>(1, 8);
        ASSERT_NE(level, nullptr);
        h.tap(640, 620);  // starts the clock
        const float x = 150.0f * float(egg) + 350;
        for (int tap = 0; tap < 5; ++tap) {
            SCOPED_TRACE("tap " + std::to_string(tap + 1));
            h.clearTrace();
            h.tap(x, 420);
            h.frames(30);  // a held frame stays
            EXPECT_EQ(h.count("Crack_Egg_Small_0001"), steps[tap].small);
            EXPECT_EQ(h.count("Crack_Egg_Small_0002"), steps[tap].wide);
            EXPECT_EQ(h.count(hatched[egg]), steps[tap].hatched ? 1 : 0);
            EXPECT_EQ(soundsNamed(h, steps[tap].sound), 1);
            EXPECT_EQ(h.events("sound").size(), 1u);
        }
        EXPECT_EQ(level->touched(egg), 5);
    }
}

// Rubbing the dirty egg: a dust puff rises on every fifth frame with movement
// and each one is gone 60 frames after it came.
TEST(VisibleSteps, DustRisesEveryFifthMovingFrameAndFadesInSixtyFrames) {
    GameHarness h;
    ASSERT_NE(h.startLevel(1, 4), nullptr);
    h.down(600, 450);  // the first counted movement
    std::vector<int> born;
    int seen = 0;
    for (int moved = 2; moved <= 40; ++moved) {
        h.move(moved % 2 ? 600.0f : 610.0f, 450);
        const int puffs = h.count("Smoke_Dust_*");
        EXPECT_EQ(puffs, moved / 5) << "after " << moved << " moving frames";
        if (puffs > seen) born.push_back(moved);
        seen = puffs;
    }
    EXPECT_EQ(born, (std::vector<int>{5, 10, 15, 20, 25, 30, 35, 40}));
    // The finger rests: the puffs go one by one, 60 frames after each came.
    for (int frame = 41; frame <= 110; ++frame) {
        h.frames(1);
        int alive = 0;
        for (int b : born) alive += frame - b < 60 ? 1 : 0;
        EXPECT_EQ(h.count("Smoke_Dust_*"), alive) << "frame " << frame;
    }
}

// The feeding level's two smoke clips show while the dragon moves and, at
// their end, stop on their first frame and hide; they show again on the next
// move.
TEST(VisibleSteps, TheFeedingDragonsSmokeGoesAtTheEndOfItsClip) {
    GameHarness h(4);
    auto level = h.startLevelAs<GamePlayS03L08>(3, 8);
    ASSERT_NE(level, nullptr);
    for (int meal = 1; meal <= 2; ++meal) {
        SCOPED_TRACE("meal " + std::to_string(meal));
        for (int guard = 0; guard < 600 && level->side() == GamePlayS03L08::Stump::Nothing; ++guard)
            h.frames(1);
        EXPECT_EQ(h.count("Black_Smoke_Puff_*"), 0) << "hidden while waiting";
        // The tap's down, the frame on which the dragon moves.
        const ek::Point at = platform::stageCentre(*level->base(level->side()));
        h.down(at.x, at.y);
        ASSERT_EQ(h.count("Black_Smoke_Puff_*"), 2) << "both puffs on the tap";
        auto* puff = dynamic_cast<ek::FrameAnimation*>(h.find("Black_Smoke_Puff_*"));
        ASSERT_NE(puff, nullptr);
        h.up(at.x, at.y);
        // At 20 frames per second each picture stays three game frames; the
        // clip's clock runs from the tap's own frame, so its 3 n frames end on
        // the frame 3 n - 1 after the tap's.
        int after = 1;
        while (after < 100 && h.count("Black_Smoke_Puff_*") == 2) {
            h.frames(1);
            ++after;
        }
        EXPECT_EQ(after, puff->numFrames() * 3 - 1);
        EXPECT_EQ(h.count("Black_Smoke_Puff_*"), 0) << "both gone at the clip's end";
        EXPECT_EQ(puff->currentFrame(), 0);
        EXPECT_FALSE(puff->isPlaying());
    }
}

// The guessing level: in question q a shuffle lasts the peek (2000, 1500,
// 500 ms) plus 1000 ms in which the dragons hide and stay hidden; three
// shuffles, then the board.
TEST(VisibleSteps, TheBushesMoveOnAfterEachPeekAndHide) {
    GameHarness h(6);
    auto level = h.startLevelAs<GamePlayS03L09>(3, 9);
    ASSERT_NE(level, nullptr);
    double start = h.runtime().nowMs();
    h.tap(1200, 700);  // the first shuffle
    const double peekMs[3] = {2000, 1500, 500};
    for (int q = 0; q < 3; ++q) {
        SCOPED_TRACE("question " + std::to_string(q + 1));
        if (q > 0) start = h.runtime().nowMs();
        for (int shuffle = 1; shuffle <= 3; ++shuffle) {
            for (int guard = 0; guard < 600 && level->dragonShow() < shuffle; ++guard) h.frames(1);
            ASSERT_EQ(level->dragonShow(), shuffle);
            const double took = h.runtime().nowMs() - start;
            // Within two frames: the touch and the timers' ends land on frames.
            EXPECT_NEAR(took, peekMs[q] + 1000, 2 * 1000.0 / 60 + 1e-6) << "shuffle " << shuffle;
            start = h.runtime().nowMs();
        }
        for (int guard = 0; guard < 600 && !level->bushTouchAble(); ++guard) h.frames(1);
        ASSERT_TRUE(level->bushTouchAble());
        h.tapObject(*level->bushOf(level->dragonColor()));
        for (int guard = 0; guard < 600 && q < 2 && level->dragonShow() != 0; ++guard) h.frames(1);
    }
}

}  // namespace
}  // namespace emberkin
