#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "data/DataValue.h"
#include "framework/TutorialClass.h"
#include "support/GameHarness.h"

namespace emberkin {
namespace {

// Rectangles that merely touch do not overlap: one ending at x = 100 and one starting there are
// apart.
bool overlap(const ek::Rect& a, const ek::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// For failure messages only; the fractions are cut off.
std::string str(const ek::Rect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " +
           std::to_string(int(r.width)) + " x " + std::to_string(int(r.height)) + ")";
}

// The panel of every level with the tutorial on: the instruction's glyphs, the
// pictures and the Close button never cover each other, every picture's top
// left corner lies in the pictures' area and every picture stays on the panel.
TEST(TutorialLayout, TextPicturesAndCloseNeverOverlapOnAnyPanel) {
    // The panel at (267, 92), 746 x 536; the pictures' corners in 330..790 x 260..500.
    const ek::Rect panel{267, 92, 746, 536};
    // Names a folder for a picture of each panel. When it is not set, the pointer is null and none
    // is written.
    const char* shots = std::getenv("EMBERKIN_TUTORIAL_SHOTS");
    for (int stage = 1; stage <= 3; ++stage) {
        test::GameHarness h;
        h.loadMedia(stage);
        for (int level = 1; level <= 10; ++level) {
            SCOPED_TRACE("stage " + std::to_string(stage) + ", level " + std::to_string(level));
            // The overlay takes no arguments, so the setting, stage and level must be in place
            // before it is made.
            DataValue::current()._tutorialActive = true;
            DataValue::current()._myCurrentStage = stage;
            DataValue::current()._myCurrentLevel = level;
            auto tutorial = std::make_shared<TutorialClass>();
            h.runtime().stage().addChild(tutorial);
            h.frames(1);
            ASSERT_NE(tutorial->instruction(), nullptr);
            const auto& pictures = tutorial->pictures();
            ASSERT_EQ(pictures.size(), TutorialClass::content(stage, level).pictures.size());
            // Without a picture the loop below would pass without checking anything.
            ASSERT_FALSE(pictures.empty());
            const ek::TextField& text = *tutorial->instruction();
            ek::Rect t = text.textBounds();
            // The text's bounds are relative to its field. Adding the field's position gives stage
            // coordinates as long as its parents are neither moved nor scaled.
            t.x += text.x();
            t.y += text.y();
            ASSERT_GT(t.height, 0);
            auto* close = h.find("Button_Close_0001");
            ASSERT_NE(close, nullptr);
            const ek::Rect c = close->getBounds(nullptr);
            for (std::size_t i = 0; i < pictures.size(); ++i) {
                const ek::Rect p = pictures[i]->getBounds(nullptr);
                SCOPED_TRACE("picture " + std::to_string(i) + " at " + str(p));
                EXPECT_FALSE(overlap(p, t)) << "instruction " << str(t);
                EXPECT_FALSE(overlap(p, c)) << "Close " << str(c);
                EXPECT_GE(p.x, 330);
                EXPECT_LE(p.x, 790);
                EXPECT_GE(p.y, 260);
                EXPECT_LE(p.y, 500);
                // The panel's right edge is 267 + 746 = 1013 and its bottom 92 + 536 = 628.
                EXPECT_LE(p.x + p.width, panel.x + panel.width);
                EXPECT_LE(p.y + p.height, panel.y + panel.height);
                // Comparing with earlier pictures only checks each pair once and never a picture
                // with itself.
                for (std::size_t j = 0; j < i; ++j)
                    EXPECT_FALSE(overlap(p, pictures[j]->getBounds(nullptr)))
                        << "picture " << j << " at " << str(pictures[j]->getBounds(nullptr));
            }
            if (shots)
                h.shot(std::string(shots) + "/tutorial-" + std::to_string(stage) + "-" +
                       std::to_string(level) + ".png");
            // Otherwise the search for the Close button in the next round could find this one.
            tutorial->removeFromParent();
        }
    }
}

// Levels 8 and 9 of stage 1 show the same two pictures; level 9 draws its
// second one further left.
TEST(TutorialLayout, LevelNineOfStageOneMovesItsSecondPictureLeft) {
    test::GameHarness h;
    h.loadMedia(1);
    std::vector<float> xs;
    for (int level : {8, 9}) {
        DataValue::current()._tutorialActive = true;
        DataValue::current()._myCurrentStage = 1;
        DataValue::current()._myCurrentLevel = level;
        auto tutorial = std::make_shared<TutorialClass>();
        h.runtime().stage().addChild(tutorial);
        h.frames(1);
        ASSERT_EQ(tutorial->pictures().size(), 2u);
        xs.push_back(tutorial->pictures()[0]->x());
        xs.push_back(tutorial->pictures()[1]->x());
        tutorial->removeFromParent();
    }
    // Two 270-point pictures: level 8 centres them 20 apart in 330..900;
    // level 9 starts at the left edge, 10 apart.
    EXPECT_EQ(xs, (std::vector<float>{335, 625, 330, 610}));
}

}  // namespace
}  // namespace emberkin
