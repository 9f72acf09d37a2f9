// The sounds each level plays of its own, heard in the trace while a quick
// player wins it: every sound its rules name for such a run, and no other.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "framework/LevelScene.h"
#include "platform/headless/ObjectFinder.h"
#include "support/GameHarness.h"
#include "support/LevelSolvers.h"

namespace emberkin {
namespace {

// Sounds of the menus and of the summary, which every level shares.
const std::set<std::string> kShared = {"clickSound", "summaryWinSound", "summaryLoseSound",
                                       "fireParticleSound"};

struct LevelSounds {
    int stage, level;
    std::map<std::string, int> counts;   // a count of 0: played, how often varies
    std::set<std::string> mayPlay = {};  // heard only on some winning runs
};

// A winning run of each level; counts where the rules fix them.
const LevelSounds kLevels[] = {
    {1, 1, {{"popSound", 32}}},    // every egg
    {1, 2, {{"pop08Sound", 10}}},  // every egg into its nest
    {1, 3, {{"dragonWalkRedSound", 0}}},
    {1, 4, {{"eggScrabSound", 0}}},
    {1, 5, {}},
    {1, 6, {{"dragonSleepSound", 0}, {"dragonWalkGreenSound", 0}}},
    {1, 7, {{"eggHatchSound", 1}}},
    {1, 8, {{"eggHatchSound", 5}, {"eggSplatSound", 20}}},  // four cracks and a hatch per egg
    {1, 9, {{"eggSplatSound", 0}, {"eggHatchSound", 1}}},
    {1, 10, {{"dragonBagSound", 0}}},
    {2,
     1,
     {{"dragonWalkBlackSound", 0},
      {"dragonWalkBlueSound", 0},
      {"dragonWalkBrownSound", 0},
      {"dragonWalkGreenSound", 0},
      {"dragonWalkRedSound", 0}}},
    {2, 2, {}},
    {2, 3, {{"fireWhoosh12Sound", 1}, {"fireWhoosh24Sound", 0}}},
    {2, 4, {{"fireWhoosh12Sound", 0}}},
    {2, 5, {{"waterSplashSound", 1}, {"waterSloshSound", 28}}},   // the dive, then each move
    {2, 6, {{"dragonWalkRedSound", 1}, {"groundWoodSound", 1}}},  // one jump, one landing
    {2, 7, {{"dragonWalkRedSound", 1}, {"groundWoodSound", 0}}},
    {2, 8, {{"dragonWalkBlackInSound", 0}, {"dragonWalkBlackOutSound", 0}}},
    {2, 9, {{"magicalSweepSound", 0}}},
    {2, 10, {}},
    {3, 1, {{"pop08Sound", 0}, {"dragonBagSound", 0}}, {"groundWoodSound"}},
    {3, 2, {{"fireWhoosh12Sound", 0}, {"acid03Sound", 1}}},
    {3, 3, {{"fireWhoosh12Sound", 0}}},
    {3, 4, {{"dragonWalkGreenSound", 0}}, {"punchSound"}},
    {3, 5, {}},
    {3, 6, {}, {"pop08Sound"}},
    {3, 7, {{"dragonWalkBlackSound", 0}}},
    {3, 8, {{"dragonWalkBlackSound", 19}}},  // one move per fish
    {3, 9, {{"magicalSweepSound", 0}}},
    {3, 10, {{"magicalSweepSound", 0}}},
};

void PrintTo(const LevelSounds& l, std::ostream* os) {
    *os << "stage " << l.stage << " level " << l.level;
}

class LevelSoundsTest : public ::testing::TestWithParam<LevelSounds> {};

TEST_P(LevelSoundsTest, AWinningRunPlaysItsOwnSounds) {
    const LevelSounds& want = GetParam();
    test::GameHarness h(7);
    auto scene = h.startLevel(want.stage, want.level);
    ASSERT_NE(scene, nullptr);
    h.clearTrace();
    int endedAt = -1;
    h.afterFrame = [&] {
        if (endedAt < 0 && scene->ended()) endedAt = int(h.runtime().frameCount());
    };
    ASSERT_TRUE(test::solveLevel(h, *scene));
    h.frames(92);
    h.afterFrame = nullptr;
    // The summary sounds the win once, when its panel is up: 90 frames after
    // the level handed its result over (the frame it did so counted when a
    // touch or a timer ended the level before that frame's tweens ran).
    std::vector<int> win, lose;
    for (const auto& e : h.events("sound")) {
        if (e["name"] == "summaryWinSound") win.push_back(e["frame"].get<int>());
        if (e["name"] == "summaryLoseSound") lose.push_back(e["frame"].get<int>());
    }
    ASSERT_EQ(win.size(), 1u);
    EXPECT_GE(win[0], endedAt + 89);
    EXPECT_LE(win[0], endedAt + 90);
    EXPECT_TRUE(lose.empty());
    std::map<std::string, int> got;
    for (const auto& e : h.events("sound")) {
        const std::string name = e["name"].get<std::string>();
        if (!kShared.contains(name)) ++got[name];
    }
    for (const auto& [name, count] : want.counts) {
        ASSERT_TRUE(got.contains(name)) << name << " never played";
        if (count > 0) {
            EXPECT_EQ(got[name], count) << name;
        }
    }
    for (const auto& [name, count] : got) {
        EXPECT_TRUE(want.counts.contains(name) || want.mayPlay.contains(name))
            << name << " played " << count << " times";
    }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelSoundsTest, ::testing::ValuesIn(kLevels),
                         [](const auto& p) {
                             return "S" + std::to_string(p.param.stage) + "L" +
                                    std::to_string(p.param.level);
                         });

// Sounds that a touch itself starts: heard on the very frame the finger comes
// down on the named picture (or lifts from it, where a tap counts then), and
// not before.
struct TouchSound {
    int stage, level;
    const char* target;  // a shown picture's name or frame; empty: anywhere
    const char* sound;
    bool onLift = false;  // the tap counts when the finger lifts
};

const TouchSound kTouchSounds[] = {
    {1, 1, "Egg_*", "popSound"},
    {1, 3, "WalkCycle", "dragonWalkRedSound", true},
    {1, 6, "WalkCycle", "dragonWalkGreenSound", true},
    {2, 1, "Dragon_Red", "dragonWalkRedSound"},
    {2, 1, "Dragon_Blue", "dragonWalkBlueSound"},
    {2, 1, "Dragon_Green", "dragonWalkGreenSound"},
    {2, 1, "Dragon_Brown", "dragonWalkBrownSound"},
    {2, 1, "Dragon_Black", "dragonWalkBlackSound"},
    {2, 5, "", "waterSplashSound"},
    {3, 4, "Dragon_Green_Wings_0001", "dragonWalkGreenSound"},
};

TEST(LevelSounds, TheTouchThatStartsASoundIsItsMoment) {
    for (const TouchSound& c : kTouchSounds) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + " level " + std::to_string(c.level) +
                     " " + c.sound);
        test::GameHarness h;
        ASSERT_NE(h.startLevel(c.stage, c.level), nullptr);
        h.clearTrace();
        h.frames(30);
        ek::Point at{640, 700};
        if (*c.target) {
            ek::DisplayObject* target = h.find(c.target);
            ASSERT_NE(target, nullptr) << c.target;
            at = platform::stageCentre(*target);
        }
        auto heard = [&] {
            for (const auto& e : h.events("sound"))
                if (e["name"] == c.sound) return true;
            return false;
        };
        EXPECT_FALSE(heard()) << "before the touch";
        h.down(at.x, at.y);
        if (c.onLift) {
            EXPECT_FALSE(heard()) << "on the touch's frame";
            h.up(at.x, at.y);
        }
        EXPECT_TRUE(heard()) << (c.onLift ? "on the lift's frame" : "on the touch's frame");
    }
}

}  // namespace
}  // namespace emberkin
