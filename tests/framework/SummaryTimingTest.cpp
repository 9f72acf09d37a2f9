// What a player sees of the summary frame by frame: the panel 90 frames after
// the level hands its result over, the win or lose sound with it, and the
// flames landing one after another with their burst sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataValue.h"
#include "framework/SummaryClass.h"
#include "support/GameHarness.h"

namespace emberkin {
namespace {

struct Seen {
    int panelFrame = -1;  // frames after the summary was added
    std::vector<std::pair<int, std::string>> sounds;
    std::vector<int> flameFrames;  // first frame each large flame is drawn at scale 1
};

Seen watchSummary(int score, bool useTime, bool complete, int stage, int level) {
    test::GameHarness h;
    h.loadMedia(stage);
    DataValue::current()._myCurrentStage = stage;
    DataValue::current()._myCurrentLevel = level;
    DataValue::current()._myFlameReward[std::size_t(stage - 1)][std::size_t(level - 1)] = 0;
    auto holder = std::make_shared<ek::Container>();
    h.runtime().stage().addChild(holder);
    h.clearTrace();
    holder->addChild(std::make_shared<SummaryClass>(score, useTime, complete));
    Seen seen;
    const char* flames[] = {"FlameIconL_Left", "FlameIconL_Mid", "FlameIconL_Right"};
    std::size_t soundsSeen = 0;
    for (int frame = 1; frame <= 200; ++frame) {
        h.frames(1);
        if (seen.panelFrame < 0 && h.find("BgSummary2") != nullptr) seen.panelFrame = frame;
        auto sounds = h.events("sound");
        for (; soundsSeen < sounds.size(); ++soundsSeen)
            seen.sounds.emplace_back(frame, sounds[soundsSeen]["name"].get<std::string>());
        std::size_t k = seen.flameFrames.size();
        if (k < 3) {
            if (auto* f = h.find(flames[k]); f != nullptr && f->scaleX() == 1.0f)
                seen.flameFrames.push_back(frame);
        }
    }
    holder->removeFromParent();
    return seen;
}

TEST(SummaryTiming, PanelWinSoundAndFlamesLandOnTheirFrames) {
    // Stage 1 level 1 in 5000 ms: three flames.
    Seen seen = watchSummary(5000, true, true, 1, 1);
    EXPECT_EQ(seen.panelFrame, 90);
    // The flames shrink for 15 frames, then the panel shakes for 20 more
    // after a 15-frame wait: they land 15, 50 and 85 frames after the build.
    EXPECT_EQ(seen.flameFrames, (std::vector<int>{105, 140, 175}));
    const std::vector<std::pair<int, std::string>> want = {{90, "summaryWinSound"},
                                                           {105, "fireParticleSound"},
                                                           {140, "fireParticleSound"},
                                                           {175, "fireParticleSound"}};
    EXPECT_EQ(seen.sounds, want);
}

TEST(SummaryTiming, OneFlameLandsOnceAndNoMoreFollow) {
    // Stage 3 level 10, scored (98 / 90 / 70): 75 points earn one flame.
    Seen seen = watchSummary(75, false, true, 3, 10);
    EXPECT_EQ(seen.panelFrame, 90);
    EXPECT_EQ(seen.flameFrames, (std::vector<int>{105}));
    const std::vector<std::pair<int, std::string>> want = {{90, "summaryWinSound"},
                                                           {105, "fireParticleSound"}};
    EXPECT_EQ(seen.sounds, want);
}

TEST(SummaryTiming, FailedRunLosesOnTheBuildFrame) {
    Seen seen = watchSummary(0, false, false, 2, 3);
    EXPECT_EQ(seen.panelFrame, 90);
    EXPECT_TRUE(seen.flameFrames.empty());
    const std::vector<std::pair<int, std::string>> want = {{90, "summaryLoseSound"}};
    EXPECT_EQ(seen.sounds, want);
}

}  // namespace
}  // namespace emberkin
