#include "gameplay/stage3/GamePlayS03L08.h"

#include <gtest/gtest.h>

#include "framework/TimerClass.h"
#include "support/GameHarness.h"

namespace emberkin {
namespace {

using test::GameHarness;
using L = GamePlayS03L08;

std::string stumpOf(float x) {
    return x < 640 ? "Left" : (x > 640 ? "Right" : "Center");
}

TEST(GamePlayS03L08, EatingNineteenFishEachMealFaster) {
    GameHarness h(4);
    auto level = h.startLevelAs<L>(3, 8);
    ASSERT_NE(level, nullptr);
    for (int meal = 1; meal <= L::kTotalEat; ++meal) {
        for (int guard = 0; guard < 600 && level->side() == "nothing"; ++guard) h.frames(1);
        const std::string fishSide = level->side();
        const std::string dragonSide = stumpOf(level->dragonBlack()->x());
        ASSERT_NE(fishSide, dragonSide) << meal;
        EXPECT_FLOAT_EQ(level->fish()->fps(), float(meal));
        EXPECT_FLOAT_EQ(level->dragonBlack()->fps(), float(meal + 1));
        // The dragon's own stump and the empty one do nothing.
        h.tapObject(*level->base(dragonSide));
        EXPECT_EQ(level->side(), fishSide);
        h.tapObject(*level->base(fishSide));
        EXPECT_EQ(level->side(), "nothing") << meal;
        EXPECT_EQ(stumpOf(level->dragonBlack()->x()), fishSide);
    }
    for (int guard = 0; guard < 600 && h.events("summary").empty(); ++guard) h.frames(1);
    EXPECT_EQ(level->currentEat(), L::kTotalEat);
    EXPECT_FALSE(level->fish()->visible());
    auto s = h.events("summary");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0]["useTime"], true);
    EXPECT_EQ(s[0]["complete"], true);
    EXPECT_EQ(s[0]["score"], level->timeCounter()->countTimer());
    EXPECT_FALSE(level->timeCounter()->running());
}

}  // namespace
}  // namespace emberkin
