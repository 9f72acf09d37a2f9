#include "gameplay/stage2/GamePlayS02L07.h"

#include <gtest/gtest.h>

#include "support/GameHarness.h"

namespace emberkin {
namespace {

using test::GameHarness;

TEST(GamePlayS02L07, FifteenStompsBringTheRockDown) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L07>(2, 7);
    ASSERT_NE(level, nullptr);
    h.tap(100, 100);
    for (int i = 0; i < 120 && level->gameStatus() != "playing"; ++i) h.frames(1);
    ASSERT_EQ(level->gameStatus(), "playing");
    EXPECT_FLOAT_EQ(level->dragon()->x(), 630);
    EXPECT_FLOAT_EQ(level->dragon()->y(), 330);
    for (int i = 0; i < 600 && !level->ended(); ++i) {
        if (level->gameStatus() == "playing")
            h.tapObject(*level->pushButton());
        else
            h.frames(1);
    }
    EXPECT_EQ(level->currentPoints(), 15);
    EXPECT_FLOAT_EQ(level->rock()->y(), 685);
    EXPECT_FLOAT_EQ(level->dragon()->y(), 705);
    auto s = h.events("summary");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0]["score"], level->timerCount());
    // One second of leap and 15 stomps of 12 frames, give or take the frame of
    // the press.
    EXPECT_GE(level->timerCount(), 4000 - 17);
    EXPECT_EQ(s[0]["useTime"], true);
    EXPECT_EQ(s[0]["complete"], true);
    h.shot(::testing::TempDir() + "GamePlayS02L07.png");
}

// Presses during the leap and during a stomp are not counted: each accepted
// press is exactly one 12-frame stomp.
TEST(GamePlayS02L07, PressesDuringAMoveAreIgnored) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L07>(2, 7);
    ASSERT_NE(level, nullptr);
    h.tapObject(*level->pushButton());  // starts only
    for (int i = 0; i < 20; ++i) h.tapObject(*level->pushButton());
    EXPECT_EQ(level->currentPoints(), 0);
    for (int i = 0; i < 60 && level->gameStatus() != "playing"; ++i) h.frames(1);
    ASSERT_EQ(level->gameStatus(), "playing");
    h.tapObject(*level->pushButton());
    for (int i = 0; i < 5; ++i) h.tapObject(*level->pushButton());
    h.frames(10);
    EXPECT_EQ(level->currentPoints(), 1);
    EXPECT_FLOAT_EQ(level->rock()->y(), 310 + 25);  // one stomp drives it 25 deeper
}

}  // namespace
}  // namespace emberkin
