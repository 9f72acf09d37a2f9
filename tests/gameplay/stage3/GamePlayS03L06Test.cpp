#include "gameplay/stage3/GamePlayS03L06.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "framework/TimerClass.h"
#include "support/GameHarness.h"
#include "support/LevelSolvers.h"
#include "support/SummaryCheck.h"

namespace emberkin {
namespace {
using test::StageDriver;

using test::GameHarness;
using L = GamePlayS03L06;
using Names = std::vector<std::string>;

TEST(GamePlayS03L06, TotemComparisonCountsOnlyTheColoursBottomToTop) {
    const Names base{"Totem_Red", "Totem_Blue", "Totem_Green", "Totem_Brown", "Totem_Black"};
    struct Case {
        Names target;
        bool match;
    } cases[] = {
        {base, true},
        {{"Totem_Blue", "Totem_Red", "Totem_Green", "Totem_Brown", "Totem_Black"}, false},
        {{"Totem_Black", "Totem_Brown", "Totem_Green", "Totem_Blue", "Totem_Red"}, false},
        {{"Totem_Red", "Totem_Blue", "Totem_Green", "Totem_Brown"}, false},
        {{"Totem_Red", "Totem_Red", "Totem_Green", "Totem_Brown", "Totem_Black"}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(L::totemsMatch(c.target, base), c.match);
}

TEST(GamePlayS03L06, TallTotemIsTheModelWithCopiesOfItsThreeLowestPieces) {
    for (std::uint64_t seed : {1u, 2u, 3u, 7u, 11u}) {
        GameHarness h(seed);
        auto level = h.startLevelAs<L>(3, 6);
        ASSERT_NE(level, nullptr);
        const Names& base = level->totemBaseArray();
        const Names& target = level->totemTargetArray();
        ASSERT_EQ(target.size(), 8u);
        EXPECT_EQ(test::totemPiecesToKeep(target, base).size(), 5u) << seed;
        std::map<std::string, int> extra;
        for (const auto& n : target) ++extra[n];
        for (const auto& n : base) --extra[n];
        for (int i = 0; i < 5; ++i) EXPECT_EQ(extra[base[i]], i < 3 ? 1 : 0) << seed << " " << i;
        // Drawn top first: the display names run from the top piece down.
        ASSERT_FALSE(level->totemTempArray().empty());
        EXPECT_EQ(level->totemTempArray().front(), "Totem_7");
        EXPECT_EQ(level->totemTempArray().back(), "Totem_0");
        EXPECT_FLOAT_EQ(level->pieceFromBottom(0)->y(), 670);
        EXPECT_FLOAT_EQ(level->pieceFromBottom(7)->y(), 180);
    }
}

TEST(GamePlayS03L06, ReleasingNearTheColumnSlidesThePieceBack) {
    GameHarness h;
    auto level = h.startLevelAs<L>(3, 6);
    h.tap(100, 700);  // the clock starts
    auto piece = level->pieceFromBottom(4);
    const float y = piece->y();
    h.drag(830, y, 930, y, 10);  // 100 off: still on the column
    h.frames(12);
    EXPECT_FLOAT_EQ(piece->x(), 830);
    EXPECT_EQ(level->totalSlide(), 0);
    h.drag(830, y, 729, y, 10);  // 101 off: thrown away
    h.frames(12);
    EXPECT_EQ(level->totalSlide(), 1);
    EXPECT_FALSE(piece->touchable());
    EXPECT_EQ(level->totemTempArray().size(), 7u);
    // The pieces above closed the gap.
    EXPECT_FLOAT_EQ(level->pieceFromBottom(4)->y(), y);
}

// The first tap starts the clock (down, up); each throw is a drag of 12
// frames and 15 frames of rest, and the third throw's lift ends the run:
// 2 + 11 + 27 + 27 = 67 frames, 1116.7 ms: 1117 on the whole-millisecond clock.
constexpr int kThreeThrowsMs = 1117;

TEST(GamePlayS03L06, RemovingTheThreeExtraPiecesWins) {
    GameHarness h(5);
    auto level = h.startLevelAs<L>(3, 6);
    ASSERT_NE(level, nullptr);
    h.tap(100, 700);
    for (int round = 0; round < 3; ++round) {
        const auto keep =
            test::totemPiecesToKeep(level->totemTargetArray(), level->totemBaseArray());
        int drop = 0;
        while (std::find(keep.begin(), keep.end(), drop) != keep.end()) ++drop;
        test::throwTotemPiece(h, *level, drop);
    }
    EXPECT_SUMMARY(h, {.score = kThreeThrowsMs, .useTime = true, .complete = true});
    EXPECT_FALSE(StageDriver::childOf<TimerClass>(*level)->running());
    // The five left stand on the column's five lowest places.
    for (int t = 0; t < 5; ++t) EXPECT_FLOAT_EQ(level->pieceFromBottom(t)->y(), 670 - 70 * t) << t;
}

TEST(GamePlayS03L06, LeavingTheWrongFiveFails) {
    GameHarness h(5);
    auto level = h.startLevelAs<L>(3, 6);
    h.tap(100, 700);
    for (int round = 0; round < 3; ++round) {
        // Always keep the model's top piece off: take the topmost piece that
        // is the model's last colour, so the fifth place cannot match.
        const auto& target = level->totemTargetArray();
        int drop = int(target.size()) - 1;
        while (drop > 0 && target[drop] != level->totemBaseArray()[4]) --drop;
        test::throwTotemPiece(h, *level,
                              round == 0 ? drop : int(level->totemTargetArray().size()) - 1);
    }
    EXPECT_SUMMARY(h, {.score = kThreeThrowsMs, .useTime = true, .complete = false});
}

}  // namespace
}  // namespace emberkin
