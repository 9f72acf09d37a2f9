// The thirty levels come from one table: the registry knows each of them by
// its scene name, and each name makes that very level.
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
        }
    }
}

}  // namespace
}  // namespace emberkin::test
