#include "gameplay/stage1/GamePlayS01L08.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Container.h"
#include "framework/TimerClass.h"
#include "support/GameHarness.h"

namespace emberkin {
namespace {

using test::GameHarness;

const TimerClass* timerOf(const ek::Container& level) {
    for (const auto& c : level.children())
        if (auto* t = dynamic_cast<const TimerClass*>(c.get())) return t;
    return nullptr;
}

int soundsNamed(const GameHarness& h, const std::string& name) {
    int n = 0;
    for (const auto& e : h.events("sound")) n += e["name"] == name;
    return n;
}

float eggX(int i) {
    return 150.0f * float(i) + 350;
}

TEST(GamePlayS01L08, HatchingAllFiveEggsInAnyOrderEndsTheRun) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS01L08>(1, 8);
    ASSERT_NE(level, nullptr);
    h.tap(640, 620);  // starts the clock, counts nothing
    EXPECT_EQ(level->currentPoints(), 0);
    // Alternate between the eggs: only the total of 25 counted taps matters.
    for (int round = 0; round < 5; ++round)
        for (int i : {4, 0, 3, 1, 2}) h.tap(eggX(i), 420);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(level->touched(i), 5) << i;
    EXPECT_EQ(level->currentPoints(), 25);
    auto s = h.events("summary");
    ASSERT_EQ(s.size(), 1u);
    ASSERT_NE(timerOf(*level), nullptr);
    EXPECT_FALSE(timerOf(*level)->running());
    EXPECT_EQ(s[0]["score"], timerOf(*level)->countTimer());
    EXPECT_GT(s[0]["score"].get<int>(), 0);
    EXPECT_EQ(s[0]["useTime"], true);
    EXPECT_EQ(s[0]["complete"], true);
    // Taps 1 to 4 of each egg splat, the fifth hatches it.
    EXPECT_EQ(soundsNamed(h, "eggSplatSound"), 5 * 4);
    EXPECT_EQ(soundsNamed(h, "eggHatchSound"), 5);
}

TEST(GamePlayS01L08, AHatchedEggCountsNoMoreTaps) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS01L08>(1, 8);
    for (int k = 0; k < 8; ++k) h.tap(eggX(0), 420);
    EXPECT_EQ(level->touched(0), 5);
    EXPECT_EQ(level->currentPoints(), 5);
    EXPECT_TRUE(h.events("summary").empty());
    EXPECT_EQ(soundsNamed(h, "eggSplatSound"), 4);
    EXPECT_EQ(soundsNamed(h, "eggHatchSound"), 1);
}

}  // namespace
}  // namespace emberkin
