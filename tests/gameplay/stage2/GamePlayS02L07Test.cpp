#include "gameplay/stage2/GamePlayS02L07.h"

#include <gtest/gtest.h>

#include "support/GameHarness.h"
#include "support/LevelPictures.h"
#include "support/SummaryCheck.h"

namespace emberkin {
namespace {
using test::StageDriver;

using test::GameHarness;
using test::pushButtonOf;

TEST(GamePlayS02L07, FifteenStompsBringTheRockDown) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L07>(2, 7);
    ASSERT_NE(level, nullptr);
    h.tap(100, 100);
    for (int i = 0; i < 120 && level->gameStatus() != GamePlayS02L07::Status::Playing; ++i)
        h.frames(1);
    ASSERT_EQ(level->gameStatus(), GamePlayS02L07::Status::Playing);
    EXPECT_FLOAT_EQ(level->dragon()->x(), 630);
    EXPECT_FLOAT_EQ(level->dragon()->y(), 330);
    for (int i = 0; i < 600 && !level->ended(); ++i) {
        if (level->gameStatus() == GamePlayS02L07::Status::Playing)
            h.tapObject(pushButtonOf(*level));
        else
            h.frames(1);
    }
    EXPECT_EQ(level->currentPoints(), 15);
    EXPECT_FLOAT_EQ(StageDriver::the<ek::Image>(*level, "RockTotem").y(), 685);
    EXPECT_FLOAT_EQ(level->dragon()->y(), 705);
    // One second of leap and 15 stomps of 12 frames, each pressed in the frame
    // after the last one ended; the leap's first frame is the touch's own:
    // 239 frames.
    EXPECT_SUMMARY(h, {.score = 3983, .useTime = true, .complete = true});
    h.shot(::testing::TempDir() + "GamePlayS02L07.png");
}

// Presses during the leap and during a stomp are not counted: each accepted
// press is exactly one 12-frame stomp.
TEST(GamePlayS02L07, PressesDuringAMoveAreIgnored) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L07>(2, 7);
    ASSERT_NE(level, nullptr);
    h.tapObject(pushButtonOf(*level));  // starts only
    for (int i = 0; i < 20; ++i) h.tapObject(pushButtonOf(*level));
    EXPECT_EQ(level->currentPoints(), 0);
    for (int i = 0; i < 60 && level->gameStatus() != GamePlayS02L07::Status::Playing; ++i)
        h.frames(1);
    ASSERT_EQ(level->gameStatus(), GamePlayS02L07::Status::Playing);
    h.tapObject(pushButtonOf(*level));
    for (int i = 0; i < 5; ++i) h.tapObject(pushButtonOf(*level));
    h.frames(10);
    EXPECT_EQ(level->currentPoints(), 1);
    EXPECT_FLOAT_EQ(StageDriver::the<ek::Image>(*level, "RockTotem").y(),
                    310 + 25);  // one stomp drives it 25 deeper
}

}  // namespace
}  // namespace emberkin
