#include "gameplay/stage2/GamePlayS02L05.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

#include "engine/FrameAnimation.h"
#include "framework/TimerClass.h"
#include "support/GameHarness.h"
#include "support/SummaryCheck.h"

namespace emberkin {
namespace {
using test::StageDriver;

using test::GameHarness;
using L = GamePlayS02L05;

// The river map, rows top to bottom (0 is dry ground, 1 to 6 the tile shapes).
constexpr int kRiver[5][9] = {
    {1, 1, 1, 1, 3, 0, 2, 1, 3}, {0, 0, 0, 0, 4, 0, 4, 0, 4}, {2, 1, 1, 1, 6, 0, 4, 0, 4},
    {4, 0, 0, 0, 0, 0, 4, 0, 4}, {5, 1, 1, 1, 1, 1, 6, 0, 4},
};
// The fin's 28 waypoints, in the order it visits them.
constexpr float kWaypointsXY[28][2] = {
    {400, 282}, {480, 282}, {560, 282}, {640, 282}, {640, 362}, {640, 442}, {560, 442},
    {480, 442}, {400, 442}, {320, 442}, {320, 522}, {320, 602}, {400, 602}, {480, 602},
    {560, 602}, {640, 602}, {720, 602}, {800, 602}, {800, 522}, {800, 442}, {800, 362},
    {800, 282}, {880, 282}, {960, 282}, {960, 362}, {960, 442}, {960, 522}, {960, 602},
};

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

// Every river cell of the map shows its tile, the frame of its code, with its
// top left at (80 c + 280, 80 r + 240); dry ground shows none.
TEST(GamePlayS02L05, TheRiverIsLaidOutTileByTile) {
    GameHarness h;
    auto level = h.startLevelAs<L>(2, 5);
    ASSERT_NE(level, nullptr);
    std::map<std::pair<int, int>, int> shown;  // (row, column) -> code
    for (const auto& child : level->children()) {
        auto tile = std::dynamic_pointer_cast<ek::FrameAnimation>(child);
        if (!tile) continue;
        const float c = (tile->x() - 280) / 80, r = (tile->y() - 240) / 80;
        if (c != std::floor(c) || r != std::floor(r)) continue;
        EXPECT_EQ(shown.count({int(r), int(c)}), 0u) << r << ", " << c;
        shown[{int(r), int(c)}] = tile->currentFrame() + 1;
    }
    EXPECT_EQ(shown.size(), 29u);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 9; ++c) {
            const auto it = shown.find({r, c});
            EXPECT_EQ(it == shown.end() ? 0 : it->second, kRiver[r][c]) << r << ", " << c;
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
    h.tapObject(
        StageDriver::the<ek::Image>(*level, "DragonFin"));  // no listener before it surfaces
    EXPECT_EQ(level->gameStatus(), GamePlayS02L05::Status::Ready);
    int guard = 0;
    while (level->gameStatus() != GamePlayS02L05::Status::Playing && ++guard < 300) h.frames(1);
    ASSERT_EQ(level->gameStatus(), GamePlayS02L05::Status::Playing);
    for (int i = 0; i < 28; ++i) {
        h.tapObject(StageDriver::the<ek::Image>(*level, "DragonFin"));
        // A second tap during the move is ignored.
        h.tapObject(StageDriver::the<ek::Image>(*level, "DragonFin"));
        h.frames(8);
        EXPECT_FLOAT_EQ(StageDriver::the<ek::Image>(*level, "DragonFin").x(), kWaypointsXY[i][0])
            << i;
        EXPECT_FLOAT_EQ(StageDriver::the<ek::Image>(*level, "DragonFin").y(), kWaypointsXY[i][1])
            << i;
        EXPECT_FLOAT_EQ(StageDriver::the<ek::FrameAnimation>(*level, "FinWaterRipple").y(),
                        kWaypointsXY[i][1] + 10)
            << i;
        if (i < 27) {
            EXPECT_TRUE(h.events("summary").empty()) << i;
        }
    }
    // 396 frames from the first touch to the fin's last arrival: the dive, the
    // splash and the surfacing, then 28 tiles at this test's pace of 12 frames
    // (a tap, a refused tap, 8 frames of waiting).
    EXPECT_SUMMARY(h, {.score = 6600, .useTime = true, .complete = true});
    EXPECT_FALSE(StageDriver::childOf<TimerClass>(*level)->running());
}

}  // namespace
}  // namespace emberkin
