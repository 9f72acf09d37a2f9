// The game's shared state belongs to its runtime: a run after another one, in
// the same process, starts as a fresh install does unless it reads the store.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameClass.h"
#include "app/SceneRegistry.h"
#include "assets/Assets.h"
#include "assets/AssetsLoader.h"
#include "assets/BitmapDataCacher.h"
#include "assets/MissingAsset.h"
#include "data/DataValue.h"
#include "engine/BitmapFont.h"
#include "engine/Runtime.h"
#include "support/GameHarness.h"

namespace emberkin {
namespace {

using test::GameHarness;

TEST(GameContext, ASecondRunSeesNothingOfTheFirstWithoutTheStore) {
    {
        GameHarness h;
        h.startGame();
        // Stage 3's set holds the pixel caches of the collision levels.
        ASSERT_NE(h.startLevel(3, 4), nullptr);
        ASSERT_TRUE(BitmapDataCacher::has("GamePlay03WheelLogCache"));
        ASSERT_NE(BitmapDataCacher::getBitmapData("GamePlay03WheelLogCache", "Wheel_Log"), nullptr);
        ASSERT_NE(ek::BitmapFont::find("DragonFont"), nullptr);
        ASSERT_TRUE(AssetsLoader::getIntance()->isLoaded("GamePlay03Atlas"));
        ASSERT_EQ(Assets::musicId(), 1);
        DataValue& data = DataValue::current();
        data._soundActive = false;
        data._myCurrentStage = 3;
        data._myCurrentLevel = 4;
        data._myBestScores[2][3] = 11000;
        data._myFlameReward[2][4] = 0;
        data._myComicReaded[2] = 1;
    }

    GameHarness next;
    const DataValue& data = DataValue::current();
    EXPECT_TRUE(data._soundActive);
    EXPECT_EQ(data._myCurrentStage, 1);
    EXPECT_EQ(data._myCurrentLevel, 1);
    EXPECT_EQ(data._myBestScores[2][3], 0);
    EXPECT_EQ(data._myFlameReward[2][4], 9);
    EXPECT_EQ(data._myComicReaded[2], 0);
    EXPECT_FALSE(BitmapDataCacher::has("GamePlay03WheelLogCache"));
    EXPECT_EQ(BitmapDataCacher::extractionsCount(), 0);
    EXPECT_EQ(ek::BitmapFont::find("DragonFont"), nullptr);
    EXPECT_EQ(Assets::musicId(), 0);
    EXPECT_FALSE(AssetsLoader::getIntance()->libraryLoaded());
    EXPECT_TRUE(AssetsLoader::getIntance()->loadedNames().empty());
    EXPECT_TRUE(SceneRegistry::instance().has("gameplay.GamePlayS03L04"));

    // Started again, the second run comes up as the first did.
    next.startGame();
    EXPECT_EQ(next.director()->currentSceneName(), "screens.WelcomeScreen");
    EXPECT_FALSE(AssetsLoader::getIntance()->isLoaded("GamePlay03Atlas"));
    EXPECT_NE(ek::BitmapFont::find("DragonFont"), nullptr);
}

TEST(GameContext, ARunThatCannotStartLeavesNoReasonToTheNext) {
    std::vector<std::string> reported;
    {
        GameHarness h;
        setMissingMediaHandler([&](const std::string& what) { reported.push_back(what); });
        Assets::loadAssetsLibrary("media/NoLibrary.xml", [] {});
        h.frames(2);
        setMissingMediaHandler(nullptr);
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0], "the library description \"media/NoLibrary.xml\": no such file");
        EXPECT_EQ(fatalMediaError(), reported[0]);
    }
    GameHarness next;
    EXPECT_EQ(fatalMediaError(), "");
    next.startGame();
    EXPECT_EQ(next.director()->currentSceneName(), "screens.WelcomeScreen");
}

TEST(GameContext, OneLoaderPerRunWhoeverMakesIt) {
    ek::Runtime first;
    {
        AssetsLoader own;
        EXPECT_EQ(AssetsLoader::getIntance(), &own);
        try {
            AssetsLoader second;
            ADD_FAILURE() << "a second loader in one run";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "Library Class is Singleton.");
        }
    }
    // Gone with its scope: the run may make its one loader again.
    AssetsLoader* made = AssetsLoader::getIntance();
    ASSERT_NE(made, nullptr);
    EXPECT_THROW({ AssetsLoader second; }, std::logic_error);
    {
        ek::Runtime next;  // a new run: a loader of its own
        AssetsLoader own;
        EXPECT_EQ(AssetsLoader::getIntance(), &own);
    }
    EXPECT_EQ(AssetsLoader::getIntance(), made);
}

}  // namespace
}  // namespace emberkin
