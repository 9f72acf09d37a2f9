#include "gameplay/stage2/GamePlayS02L05.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/TimerClass.h"
#include "support/GameHarness.h"

namespace emberkin {
namespace {

using test::GameHarness;
using L = GamePlayS02L05;

// The sides a tile code joins: north, east, south, west.
struct Sides {
    bool n, e, s, w;
};
Sides sidesOf(int code) {
    switch (code) {
        case 1:
            return {false, true, false, true};
        case 2:
            return {false, true, true, false};
        case 3:
            return {false, false, true, true};
        case 4:
            return {true, false, true, false};
        case 5:
            return {true, true, false, false};
        case 6:
            return {true, false, false, true};
        default:
            return {false, false, false, false};
    }
}

// The river path: from the first tile every waypoint is the next tile, through
// a side both tiles join, ending on the last tile.
TEST(GamePlayS02L05, WaypointsFollowTheRiver) {
    const auto& map = L::placeARRAY();
    int row = 0, col = 0;
    ASSERT_TRUE(sidesOf(map[0][0]).w);  // the river enters from the west
    for (int i = 0; i < L::kWaypoints; ++i) {
        const float x = L::placeXArray()[i], y = L::placeYArray()[i];
        const int c = int(std::lround((x - 320) / 80)), r = int(std::lround((y - 282) / 80));
        ASSERT_EQ(80.0f * c + 320, x) << i;
        ASSERT_EQ(80.0f * r + 282, y) << i;
        ASSERT_EQ(std::abs(r - row) + std::abs(c - col), 1) << i;
        const Sides from = sidesOf(map[row][col]), to = sidesOf(map[r][c]);
        if (r < row) {
            EXPECT_TRUE(from.n && to.s) << i;
        }
        if (r > row) {
            EXPECT_TRUE(from.s && to.n) << i;
        }
        if (c > col) {
            EXPECT_TRUE(from.e && to.w) << i;
        }
        if (c < col) {
            EXPECT_TRUE(from.w && to.e) << i;
        }
        row = r, col = c;
    }
    EXPECT_EQ(row, 4);
    EXPECT_EQ(col, 8);
}

TEST(GamePlayS02L05, FollowingTheFinToTheEnd) {
    GameHarness h;
    auto level = h.startLevelAs<L>(2, 5);
    ASSERT_NE(level, nullptr);
    h.tap(1100, 200);  // anywhere: the dive
    EXPECT_EQ(level->currentPoints(), 0);
    h.tapObject(*level->fin());  // no listener before it surfaces
    EXPECT_EQ(level->gameStatus(), "ready");
    int guard = 0;
    while (level->gameStatus() != "playing" && ++guard < 300) h.frames(1);
    ASSERT_EQ(level->gameStatus(), "playing");
    for (int i = 0; i < L::kWaypoints; ++i) {
        h.tapObject(*level->fin());
        // A second tap during the move is ignored.
        h.tapObject(*level->fin());
        h.frames(8);
        EXPECT_FLOAT_EQ(level->fin()->x(), L::placeXArray()[i]) << i;
        EXPECT_FLOAT_EQ(level->fin()->y(), L::placeYArray()[i]) << i;
        EXPECT_FLOAT_EQ(level->ripple()->y(), L::placeYArray()[i] + 10) << i;
    }
    auto s = h.events("summary");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0]["useTime"], true);
    EXPECT_EQ(s[0]["complete"], true);
    EXPECT_EQ(s[0]["score"], level->timeCounter()->countTimer());
    EXPECT_FALSE(level->timeCounter()->running());
}

}  // namespace
}  // namespace emberkin
