// The class names that the display tree reports (tree dumps, tests) are the
// classes' own names, without namespaces, whichever compiler built them.
#include "framework/ClassName.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/QuitClass.h"
#include "engine/Container.h"
#include "framework/FireAnimation.h"
#include "framework/ScoresClass.h"
#include "gameplay/stage1/GamePlayS01L04SmokeClass.h"
#include "gameplay/stage2/GamePlayS02L10TextZ.h"
#include "gameplay/stage3/GamePlayS03L10.h"
#include "gameplay/stage3/GamePlayS03L10PlusPoint.h"
#include "screens/CreditScreen.h"
#include "support/GameHarness.h"

// Stands outside every namespace, so its name has nothing in front of it to strip, while Nested
// below has several namespaces, one of them unnamed.
struct GlobalNamed : ek::Container {
    EMBERKIN_CLASS_NAME
};

namespace emberkin::test {
namespace {

namespace deeper::still {
struct Nested : ek::Container {
    EMBERKIN_CLASS_NAME
};
}  // namespace deeper::still

TEST(ClassName, IsTheClassOwnNameInAnyNamespace) {
    EXPECT_STREQ(GlobalNamed().className(), "GlobalNamed");
    EXPECT_STREQ(deeper::still::Nested().className(), "Nested");
}

TEST(ClassName, EachLayerReportsItsClassesByTheirOwnNames) {
    GameHarness h;
    h.loadMedia(2);  // the "Z" balloon's picture
    const struct {
        const char* name;
        // Building is put off until the loop calls make, because the harness and the stage 2
        // pictures have to be there before the objects are constructed.
        std::function<std::shared_ptr<ek::DisplayObject>()> make;
    } cases[] = {
        {"FireAnimation", [] { return std::make_shared<FireAnimation>(); }},
        {"ScoresClass", [] { return std::make_shared<ScoresClass>(); }},
        {"SmokeClass", [] { return std::make_shared<SmokeClass>(); }},
        {"GamePlayS02L10TextZ", [] { return std::make_shared<GamePlayS02L10TextZ>(); }},
        {"GamePlayS03L10PlusPoint", [] { return std::make_shared<GamePlayS03L10PlusPoint>(10); }},
        {"CreditScreen", [] { return std::make_shared<CreditScreen>(); }},
        {"QuitClass", [] { return std::make_shared<QuitClass>([] {}); }},
    };
    for (const auto& c : cases) EXPECT_STREQ(c.make()->className(), c.name);
}

// Walks the tree depth first and adds one to seen for each object, the root included, so the
// caller can tell how much was really checked.
void expectPlainNames(const ek::DisplayObject& obj, int& seen) {
    ++seen;
    const std::string name = obj.className();
    EXPECT_FALSE(name.empty());
    // These characters appear in qualified names, template arguments and compiler signatures. A
    // name such as "ek::Container" would fail at its first colon.
    EXPECT_EQ(name.find_first_of(":<>[]; "), std::string::npos) << name;
    // Anything that is not a container gives null here and ends its branch of the walk.
    if (auto* c = dynamic_cast<const ek::Container*>(&obj))
        for (const auto& child : c->children()) expectPlainNames(*child, seen);
}

TEST(ClassName, NoNameInAPlayedLevelCarriesASignature) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS03L10>(3, 10);
    h.waitMs(3000);
    int seen = 0;
    expectPlainNames(h.runtime().stage(), seen);
    // A bare stage would pass the name checks with seen at 1, so at least eleven objects are
    // required.
    EXPECT_GT(seen, 10);
}

}  // namespace
}  // namespace emberkin::test
