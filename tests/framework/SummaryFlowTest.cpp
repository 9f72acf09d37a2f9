// The summary as a level adds it: what it unlocks once its content is built,
// and which texture sets its Next leaves loaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/Assets.h"
#include "assets/AssetsLoader.h"
#include "data/DataValue.h"
#include "data/SceneNames.h"
#include "framework/SummaryClass.h"
#include "support/GameHarness.h"

namespace emberkin {
namespace {

// Keeps the parent that the summary is added to, together with the texts of the gotoScene events
// heard there, in the order they came.
struct Finished {
    std::shared_ptr<ek::Container> holder;
    std::vector<std::string> asked;
};

// A completed run of stage s, level l, with the summary built (90 frames).
Finished finish(test::GameHarness& h, int stage, int level, int score, bool useTime) {
    Finished f;
    // The summary's constructor is given a score and two flags but no level, so the current stage
    // and level have to be set before it is made.
    DataValue::current()._myCurrentStage = stage;
    DataValue::current()._myCurrentLevel = level;
    f.holder = std::make_shared<ek::Container>();
    f.holder->addEventListener("gotoScene", [&f](ek::Event& e) { f.asked.push_back(e.text()); });
    h.runtime().stage().addChild(f.holder);
    f.holder->addChild(std::make_shared<SummaryClass>(score, useTime, true));
    // Five frames more than the 90 the summary needs, so the checks don't fall on the very frame
    // that completes it.
    h.frames(95);
    return f;
}

// One missing name is enough for false, so a partly loaded set does not count as loaded.
bool stageSetLoaded(int stage) {
    for (const auto& n : Assets::stageSet(stage))
        if (!AssetsLoader::getIntance()->isLoaded(n)) return false;
    return true;
}

TEST(SummaryFlow, ACompletedRunUnlocksExactlyTheNextLevel) {
    struct Case {
        int stage, level;
        int score;
        bool useTime;
    };
    // Stage 1 level 1 timed; level 5 timed; level 9 timed; level 10 scored.
    const Case cases[] = {
        {1, 1, 7500, true}, {1, 5, 9000, true}, {1, 9, 400, true}, {1, 10, 40, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + " level " + std::to_string(c.level));
        test::GameHarness h;
        h.loadMedia(c.stage);
        // A player who has just reached this level.
        for (int l = 1; l <= c.level; ++l)
            DataValue::current()._myFlameReward[0][std::size_t(l - 1)] = 0;
        // A copy, taken after the levels are opened and before the run, so that any difference
        // from after comes from the summary alone.
        auto before = DataValue::current()._myFlameReward;
        Finished f = finish(h, c.stage, c.level, c.score, c.useTime);
        auto after = DataValue::current()._myFlameReward;
        // The level's own code may rise (its flames); exactly one other code changes.
        if (c.level < 10) {
            // Indexes start at 0, so c.level itself points at the next level: after level 5,
            // after[0][5] is level 6. Code 0 means open without flames, 9 means shut.
            EXPECT_EQ(after[0][std::size_t(c.level)], 0) << "the next level opens";
            // After level 9 the next but one would be index 10, past the last level of the row, so
            // that check is left out.
            if (c.level + 1 < 10) {
                EXPECT_EQ(after[0][std::size_t(c.level + 1)], 9);
            }
            EXPECT_EQ(after[1][0], 9) << "stage 2 stays shut";
        } else {
            EXPECT_EQ(after[1][0], 0) << "stage 2 level 1 opens";
            EXPECT_EQ(after[1][1], 9);
        }
        for (std::size_t s = 0; s < before.size(); ++s)
            for (std::size_t l = 0; l < before[s].size(); ++l) {
                // The finished level sits one below its number, as index 4 for level 5. Its code
                // may change from 0 to the flames earned, so it is exempt from the comparison.
                const bool own = s == 0 && l == std::size_t(c.level - 1);
                const bool next =
                    c.level < 10 ? (s == 0 && l == std::size_t(c.level)) : (s == 1 && l == 0);
                // Each remaining code in every stage must be as it was, which catches an unlock
                // that reaches too far or lands in the wrong row.
                if (!own && !next) {
                    EXPECT_EQ(after[s][l], before[s][l]) << "stage " << s + 1 << " level " << l + 1;
                }
            }
        f.holder->removeFromParent();
    }
}

TEST(SummaryFlow, NextKeepsTheStageSetUntilAfterLevelTen) {
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        test::GameHarness h;
        h.loadMedia(1);
        ASSERT_TRUE(stageSetLoaded(1));
        for (int l = 1; l <= level; ++l)
            DataValue::current()._myFlameReward[0][std::size_t(l - 1)] = 0;
        // Level 10 is run as scored and the others as timed. The flames earned play no part here:
        // the run only has to be complete for Next to lead on.
        Finished f = finish(h, 1, level, level == 10 ? 40 : 5000, level != 10);
        auto* next = h.find("Button_Next_0001");
        ASSERT_NE(next, nullptr);
        h.tapObject(*next);
        // Exactly one request may come from one tap, and the assertion also guards the asked[0]
        // reads below.
        ASSERT_EQ(f.asked.size(), 1u);
        if (level < 10) {
            EXPECT_EQ(f.asked[0], scenes::level(1, level + 1));
            EXPECT_TRUE(stageSetLoaded(1)) << "the next level draws from it";
        } else {
            // There is no level 11, so Next leads to the stage screen, and the pictures of the
            // finished stage are given up on the way.
            EXPECT_EQ(f.asked[0], "screens.StageScreen");
            for (const auto& n : Assets::stageSet(1))
                EXPECT_FALSE(AssetsLoader::getIntance()->isLoaded(n)) << n;
        }
        // The welcome set stays for the whole run.
        for (const auto& n : Assets::welcomeSet())
            EXPECT_TRUE(AssetsLoader::getIntance()->isLoaded(n)) << n;
        f.holder->removeFromParent();
    }
}

}  // namespace
}  // namespace emberkin
