// A player's whole game: from a fresh store through the menus, every level of
// the three stages completed by the level solvers, until stage 4 shows as
// coming soon; then the game started again on the same store, which must have
// kept every flame and best result.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>

#include "app/GameClass.h"
#include "data/DataValue.h"
#include "data/SceneNames.h"
#include "framework/LevelScene.h"
#include "screens/LevelHolder.h"
#include "support/GameBot.h"
#include "support/GameHarness.h"

namespace emberkin::test {
namespace {

namespace fs = std::filesystem;

struct Record {
    decltype(DataValue::current()._myBestScores) best;
    decltype(DataValue::current()._myFlameReward) flames;
    decltype(DataValue::current()._myComicReaded) comics;
    bool operator==(const Record&) const = default;
};

Record recordNow() {
    return {DataValue::current()._myBestScores, DataValue::current()._myFlameReward,
            DataValue::current()._myComicReaded};
}

int flameCode(int stage, int level) {
    return DataValue::current()._myFlameReward[std::size_t(stage - 1)][std::size_t(level - 1)];
}

int bestOf(int stage, int level) {
    return DataValue::current()._myBestScores[std::size_t(stage - 1)][std::size_t(level - 1)];
}

std::vector<const LevelHolder*> levelIcons(GameHarness& h) {
    std::vector<const LevelHolder*> icons;
    if (auto* scene = h.currentScene())
        for (const auto& c : scene->children())
            if (auto* icon = dynamic_cast<const LevelHolder*>(c.get())) icons.push_back(icon);
    return icons;
}

class PlayThrough : public ::testing::Test {
  protected:
    void SetUp() override {
        store_ = fs::temp_directory_path() / ("emberkin_playthrough_" + std::to_string(::getpid()));
        fs::remove_all(store_);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(store_);
    }

    // The stage from the island map to the island map again: comic, level
    // list, ten levels one after another by the summaries' Next.
    void playStage(GameBot& bot, int stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        ASSERT_TRUE(bot.chooseStage(stage));
        ASSERT_EQ(bot.scene(), scenes::kComic) << "a first entry shows the comic";
        EXPECT_EQ(DataValue::current()._myComicReaded[std::size_t(stage - 1)], 1);
        ASSERT_TRUE(bot.readComic());
        ASSERT_TRUE(bot.openLevel(stage, 1)) << bot.scene();
        for (int level = 1; level <= 10; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            ASSERT_EQ(bot.scene(), scenes::level(stage, level));
            const LevelOutcome r = bot.playLevel();
            ASSERT_TRUE(r.complete) << "after " << r.attempts << " runs";
            EXPECT_EQ(flameCode(stage, level), r.flames);
            EXPECT_EQ(bestOf(stage, level), r.score);
            EXPECT_EQ(r.best, r.score);
            if (level < 10)
                EXPECT_EQ(flameCode(stage, level + 1), 0) << "the next level is open";
            else
                EXPECT_EQ(flameCode(stage + 1, 1), 0) << "the next stage is open";
            flames_[std::size_t(stage - 1)][std::size_t(level - 1)] = r.flames;
            ASSERT_TRUE(bot.tap("Button_Next_0001", 120));
            const std::string next =
                level < 10 ? scenes::level(stage, level + 1) : std::string(scenes::kStage);
            ASSERT_TRUE(bot.waitForScene(next)) << bot.scene();
        }
    }

    fs::path store_;
    std::array<std::array<int, 10>, 3> flames_{};
};

TEST_F(PlayThrough, AllThirtyLevelsThenASecondRunKeepsEveryFlameAndBest) {
    Record saved;
    {
        GameHarness h(11, store_);
        h.startGame();
        GameBot bot(h);
        ASSERT_TRUE(bot.waitForScene(scenes::kWelcome));
        EXPECT_EQ(flameCode(1, 1), 0);
        EXPECT_EQ(flameCode(1, 2), 9);
        ASSERT_TRUE(bot.tap("Button_Play_0001"));
        for (int stage = 1; stage <= 3; ++stage) {
            playStage(bot, stage);
            if (HasFatalFailure()) return;
        }
        // The island map after the last stage: stage 4 coming soon (no lock,
        // does not react), stage 5 locked.
        ASSERT_TRUE(bot.waitForScene(scenes::kStage));
        h.frames(90);
        EXPECT_EQ(h.count("Icon_Lock"), 1);
        EXPECT_EQ(h.count("Icon_Level_0*"), 5);
        EXPECT_EQ(flameCode(4, 1), 0);
        EXPECT_EQ(DataValue::current()._myComingSoon[3], 0);
        h.tap(740, 480);  // stage 4's icon
        h.frames(120);
        EXPECT_EQ(bot.scene(), scenes::kStage);
        saved = recordNow();
        EXPECT_FALSE(h.events("save").empty());
        for (const auto& s : h.events("save")) EXPECT_EQ(s["ok"], true);
    }

    // Started again on the same store: everything loaded back.
    GameHarness h(12, store_);
    h.startGame();
    GameBot bot(h);
    ASSERT_TRUE(bot.waitForScene(scenes::kWelcome));
    EXPECT_TRUE(recordNow() == saved) << "the record after a restart differs";
    ASSERT_TRUE(bot.tap("Button_Play_0001"));
    for (int stage = 1; stage <= 3; ++stage) {
        SCOPED_TRACE("second run, stage " + std::to_string(stage));
        ASSERT_TRUE(bot.chooseStage(stage));
        ASSERT_EQ(bot.scene(), scenes::kLevel) << "the comic was read";
        h.frames(70);  // the flag lands, the icons slide in
        auto icons = levelIcons(h);
        ASSERT_EQ(icons.size(), 10u);
        for (const auto* icon : icons) {
            EXPECT_FALSE(icon->locked()) << icon->level();
            EXPECT_EQ(icon->flamesShown(),
                      flames_[std::size_t(stage - 1)][std::size_t(icon->level() - 1)])
                << icon->level();
        }
        h.key();  // back to the map
        ASSERT_TRUE(bot.waitForScene(scenes::kStage));
    }

    // A slower run of the first level: its own result, the old best shown,
    // nothing lowered and nothing saved.
    ASSERT_TRUE(bot.chooseStage(1));
    ASSERT_TRUE(bot.openLevel(1, 1));
    const int best = bestOf(1, 1);
    h.clearTrace();
    auto* level = bot.level();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(bot.tap("Button_Close_0001", 60));
    h.frames(2);
    h.tapObject(*h.find("Egg_*"));
    h.waitMs(double(best) + 2000);
    const LevelOutcome slow = bot.playLevel();
    ASSERT_TRUE(slow.complete);
    EXPECT_GT(slow.score, best);
    EXPECT_EQ(slow.best, best);
    EXPECT_EQ(bestOf(1, 1), best);
    EXPECT_EQ(flameCode(1, 1), flames_[0][0]);
    EXPECT_TRUE(h.events("save").empty());
    EXPECT_TRUE(recordNow() == saved);
}

}  // namespace
}  // namespace emberkin::test
