/*
 * Plays an egg-catching level through simulated touches and waiting time, then checks its
 * counters, messages, sounds and pictures. Each test, and each case of the slider table, builds
 * its own harness and level, so no score or dragon position carries over. One test plays a full
 * run to the summary and one follows the countdown. The others drag the knob or the dragon and
 * watch how speed and position respond.
 */
#include "gameplay/stage1/GamePlayS01L10.h"

#include <gtest/gtest.h>

#include "engine/Container.h"
#include "framework/ScoresClass.h"
#include "gameplay/stage1/GamePlayS01L10Eggs.h"
#include "support/GameHarness.h"
#include "support/LevelPictures.h"
#include "support/LevelSolvers.h"
#include "support/SummaryCheck.h"

namespace emberkin {
namespace {
using test::StageDriver;

using test::dragonRedOf;
using test::GameHarness;
using L10 = GamePlayS01L10;

// Returns the first direct child of that type; nested ones are not searched. The tests use the
// result without a null check, so the level must hold one.
const ScoresClass* scoresOf(const ek::Container& level) {
    for (const auto& c : level.children())
        if (auto* s = dynamic_cast<const ScoresClass*>(c.get())) return s;
    return nullptr;
}

TEST(GamePlayS01L10, FiftyEggsAreThrownAndTheCatchesScore) {
    GameHarness h;
    auto level = h.startLevelAs<L10>(1, 10);
    ASSERT_NE(level, nullptr);
    h.waitMs(3000 + 50);  // the countdown
    test::chaseFallingEggs(h, *level, 60 * 60);
    h.waitMs(6000);
    EXPECT_EQ(level->eggsThrown(), 50);
    EXPECT_EQ(level->eggSpawned(), 50);
    // With seed 1 the chase catches 45 of the 50: two flames (42 to 47).
    EXPECT_SUMMARY(h, {.score = 45, .useTime = false, .complete = true, .flames = 2});
    EXPECT_EQ(level->currentPoints(), 45);
    EXPECT_EQ(scoresOf(*level)->scorePoint(), 45);
    // Until the summary, every catch and nothing else sounds: the bag.
    int bag = 0;
    for (const auto& e : h.trace()) {
        // Stopping at the summary keeps later sounds out of the count, which must equal the 45
        // catches.
        if (e["ev"] == "summary") break;
        if (e["ev"] != "sound") continue;
        EXPECT_EQ(e["name"], "dragonBagSound");
        bag += e["name"] == "dragonBagSound";
    }
    EXPECT_EQ(bag, 45);
    // The height works out at 2.5 points for each catch: 45 x 2.5 = 112.5.
    EXPECT_NEAR(StageDriver::the<ek::Image>(*level, "BagFill").height(), 112.5f, 0.01f);
    // Nothing more is thrown after the fiftieth egg.
    h.waitMs(3000);
    EXPECT_EQ(level->eggsThrown(), 50);
}

TEST(GamePlayS01L10, TheCountdownComesBeforeTheFirstEgg) {
    GameHarness h;
    auto level = h.startLevelAs<L10>(1, 10);
    h.waitMs(2900);
    EXPECT_EQ(scoresOf(*level)->message(), "READY ?");
    h.waitMs(200);
    EXPECT_EQ(scoresOf(*level)->message(), "GO !!");
    // The message alone throws nothing; the first egg follows within the next second.
    EXPECT_EQ(level->eggsThrown(), 0);
    h.waitMs(1000);
    EXPECT_EQ(level->eggsThrown(), 1);
}

// Holds the knob with the finger at (x, 660) for `frames` frames.
void holdKnobAt(GameHarness& h, float x, int frames) {
    // The touch has to begin on the knob to steer. It is left down on return, so the caller can
    // check the held state and must release it itself.
    h.down(L10::kKnobCentre, L10::kKnobY);
    for (int i = 0; i < frames; ++i) h.move(x, L10::kKnobY);
}

TEST(GamePlayS01L10, SliderPhysics) {
    struct Case {
        const char* what;
        float finger;
        float knob;     // where the knob settles
        float dragonX;  // where the dragon is after 3 s
    };
    // The knob stays within 40 points of its centre at 640 and the dragon within 292. In the dead
    // zone the knob still follows the finger, to 648, while the dragon stays put.
    const Case cases[] = {
        {"within a point of the centre", 640.5f, 640, 640},
        {"inside the dead zone", 648, 648, 640},
        {"far right: knob clamped, dragon to its right end", 1000, 680, 932},
        {"far left: knob clamped, dragon to its left end", 100, 600, 348},
    };
    for (const auto& c : cases) {
        GameHarness h;
        auto level = h.startLevelAs<L10>(1, 10);
        holdKnobAt(h, c.finger, 180);
        // Holding the knob sets this state even in the dead zone, where the dragon does not move.
        EXPECT_EQ(level->dragonDirection(), L10::Direction::Alternate) << c.what;
        EXPECT_NEAR(StageDriver::the<ek::FrameAnimation>(*level, "Button_Center").x(), c.knob, 0.6f)
            << c.what;
        EXPECT_NEAR(dragonRedOf(*level).x(), c.dragonX, 0.01f) << c.what;
        if (c.dragonX != 640) {
            EXPECT_EQ(level->dragonSpeed(), 0) << "stops dead at the end";
        }
        EXPECT_LE(std::abs(level->dragonSpeed()), 8.0f);
        // Letting go springs the knob back; the dragon glides to rest.
        h.up(c.finger, L10::kKnobY);
        h.frames(60);
        EXPECT_EQ(level->dragonDirection(), L10::Direction::Center);
        EXPECT_NEAR(StageDriver::the<ek::FrameAnimation>(*level, "Button_Center").x(), 640, 1.0f)
            << c.what;
        EXPECT_EQ(StageDriver::the<ek::FrameAnimation>(*level, "Button_Center").currentFrame(), 0);
        EXPECT_NEAR(level->dragonSpeed(), 0, 1e-3) << c.what;
    }
}

TEST(GamePlayS01L10, TheThrustSettlesBelowTheSpeedLimit) {
    GameHarness h;
    auto level = h.startLevelAs<L10>(1, 10);
    h.down(L10::kKnobCentre, L10::kKnobY);
    h.move(1000, L10::kKnobY);
    // Read after the first move, so the distance below covers exactly the 20 moves of the loop.
    const float before = dragonRedOf(*level).x();
    for (int i = 0; i < 20; ++i) h.move(1000, L10::kKnobY);
    // About 6.67 points a frame once settled (5.67 left after the friction).
    EXPECT_NEAR(level->dragonSpeed(), 0.85f / 0.15f, 0.2f);
    EXPECT_GT(dragonRedOf(*level).x() - before, 20 * 5.0f);
}

TEST(GamePlayS01L10, ATouchOnTheDragonDoesNotSteer) {
    GameHarness h;
    auto level = h.startLevelAs<L10>(1, 10);
    h.down(dragonRedOf(*level).x(), dragonRedOf(*level).y());
    // The same finger position drives the dragon right in the tests above; only the place where
    // the touch began differs.
    for (int i = 0; i < 30; ++i) h.move(1000, L10::kKnobY);
    EXPECT_EQ(level->dragonDirection(), L10::Direction::Center);
    EXPECT_FLOAT_EQ(dragonRedOf(*level).x(), 640);
    h.up(1000, L10::kKnobY);
}

}  // namespace
}  // namespace emberkin
