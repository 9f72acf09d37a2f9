// The tutorial setting as the game uses it: a level entered from the level
// list shows its instruction panel with the setting on, and only the short
// fade from black with it off.
#include <gtest/gtest.h>

#include "app/GameClass.h"
#include "data/DataValue.h"
#include "data/SceneNames.h"
#include "framework/TutorialClass.h"
#include "support/GameHarness.h"

namespace emberkin {
namespace {

TutorialClass* overlayOf(ek::Container* scene) {
    if (!scene) return nullptr;
    for (const auto& c : scene->children())
        if (auto* t = dynamic_cast<TutorialClass*>(c.get())) return t;
    return nullptr;
}

TEST(TutorialSetting, OnShowsThePanelOffOnlyFadesIn) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "tutorial on" : "tutorial off");
        test::GameHarness h;
        h.startGame();
        auto* d = h.director();
        ASSERT_NE(d, nullptr);
        DataValue::current()._tutorialActive = on;
        DataValue::current()._myCurrentStage = 1;
        d->onToScene(scenes::kLevel);
        for (int i = 0; i < 120 && d->loadingFlag(); ++i) h.frames(1);
        ASSERT_FALSE(d->loadingFlag());
        DataValue::current()._myCurrentLevel = 1;
        d->onToScene("gameplay.GamePlayS01L01");
        h.frames(2);
        TutorialClass* overlay = overlayOf(d->currentScene());
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(h.find("TutorialBase") != nullptr, on);
        EXPECT_EQ(h.find("Button_Close_0001") != nullptr, on);
        EXPECT_EQ(h.find("TutorialText") != nullptr, on);
        EXPECT_EQ(h.find("TutorialBlack") != nullptr, !on);
        EXPECT_FALSE(overlay->closed());
        h.frames(25);  // past the 20-frame fade
        EXPECT_EQ(overlay->closed(), !on) << "only Close ends the panel";
        EXPECT_EQ(h.find("TutorialBase") != nullptr, on);
        if (on) {
            auto* close = h.find("Button_Close_0001");
            ASSERT_NE(close, nullptr);
            h.tapObject(*close);
            EXPECT_TRUE(overlay->closed());
            EXPECT_EQ(h.find("TutorialBase"), nullptr);
        }
        EXPECT_NE(h.find("Button_Restart_0001"), nullptr);
        EXPECT_NE(h.find("Button_Level_0001"), nullptr);
    }
}

}  // namespace
}  // namespace emberkin
