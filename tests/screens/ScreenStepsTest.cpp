// What the menus show on their way, beside where they come to rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MenuWorld.h"
#include "screens/WelcomeScreen.h"

namespace emberkin::test {
namespace {

// The welcome screen's five dragons hop in: each rises 90 points above its
// row and squashes to 0.8 of its height on the way, and no later idle jump
// (60 points, 0.96) goes as far.
TEST(ShownSteps, EachWelcomeDragonHopsNinetyPointsAndSquashesToFourFifths) {
    struct Case {
        const char* color;
        float y;
    };
    const Case cases[] = {{"Dragon_Green", 197},
                          {"Dragon_Black", 396},
                          {"Dragon_Blue", 312},
                          {"Dragon_Red", 187},
                          {"Dragon_Brown", 208}};
    MenuWorld w;
    w.start();
    std::vector<ek::DisplayObject*> dragons;
    for (const Case& c : cases) {
        dragons.push_back(w.scene<WelcomeScreen>()->getChildByName(c.color).get());
        ASSERT_NE(dragons.back(), nullptr) << c.color;
    }
    std::vector<float> highest(std::size(cases), 1e9f), flattest(std::size(cases), 1e9f);
    for (int frame = 0; frame < 400; ++frame) {
        w.frames(1);
        for (std::size_t i = 0; i < dragons.size(); ++i) {
            highest[i] = std::min(highest[i], dragons[i]->y());
            flattest[i] = std::min(flattest[i], dragons[i]->scaleY());
        }
    }
    for (std::size_t i = 0; i < dragons.size(); ++i) {
        SCOPED_TRACE(cases[i].color);
        EXPECT_NEAR(highest[i], cases[i].y - 90, 0.01f);
        EXPECT_NEAR(flattest[i], 0.8f, 1e-4f);
    }
}

}  // namespace
}  // namespace emberkin::test
