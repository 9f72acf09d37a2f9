// The thirty levels come from one table: the registry knows each of them by
// its scene name, each name makes that very level, and the kind a level
// declares is the kind of its row.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/SceneRegistry.h"
#include "framework/LevelScene.h"
#include "gameplay/LevelTable.h"
#include "support/GameHarness.h"

namespace emberkin::test {
namespace {

TEST(LevelTable, EachOfTheThirtyNamesMakesItsOwnLevelInOrder) {
    GameHarness h;
    const auto table = levelTable();
    ASSERT_EQ(table.size(), 30u);
    for (int s = 1; s <= 3; ++s) {
        h.loadMedia(s);
        for (int l = 1; l <= 10; ++l) {
            char name[32];
            std::snprintf(name, sizeof name, "gameplay.GamePlayS0%dL%02d", s, l);
            SCOPED_TRACE(name);
            EXPECT_EQ(std::string(table[std::size_t((s - 1) * 10 + l - 1)].sceneName), name);
            auto make = SceneRegistry::instance().find(name);
            ASSERT_TRUE(make);
            auto scene = make();
            auto* level = dynamic_cast<LevelScene*>(scene.get());
            ASSERT_NE(level, nullptr);
            EXPECT_EQ(level->stageNumber(), s);
            EXPECT_EQ(level->levelNumber(), l);
            // The display tree reports the level's class as its scene name
            // gives it, without the "gameplay." prefix.
            EXPECT_STREQ(level->className(), name + 9);
            EXPECT_EQ(level->name(), name + 9);
            const LevelEntry& row = table[std::size_t((s - 1) * 10 + l - 1)];
            ASSERT_NE(row.facts, nullptr);
            EXPECT_EQ(row.facts->stage, s);
            EXPECT_EQ(row.facts->level, l);
            EXPECT_EQ(level->kind(), row.facts->kind);
        }
    }
}

TEST(LevelTable, KindsOfTheThirtyLevels) {
    // T: timed, S: scored, levels 1 to 10 of stages 1, 2 and 3.
    const char* kinds[] = {"TTTTTTSTTS", "TTSSTSTTTT", "SSTTTTTTTS"};
    const auto table = levelTable();
    ASSERT_EQ(table.size(), 30u);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const LevelKind want = kinds[i / 10][i % 10] == 'T' ? LevelKind::Timed : LevelKind::Scored;
        EXPECT_EQ(table[i].facts->kind, want) << table[i].sceneName;
    }
}

}  // namespace
}  // namespace emberkin::test
