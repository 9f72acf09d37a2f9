#include "gameplay/stage1/GamePlayS01L02.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/GameHarness.h"
#include "support/SummaryCheck.h"

namespace emberkin {
namespace {

using test::GameHarness;

// An egg dropped with its top left corner within 100 points of its nest's centre goes in.
constexpr float kNestReach = 100;

std::vector<std::shared_ptr<ek::Image>> eggsOf(const GamePlayS01L02& level) {
    std::vector<std::shared_ptr<ek::Image>> eggs;
    for (const auto& child : level.children())
        if (child->name().rfind("Egg_", 0) == 0)
            eggs.push_back(std::static_pointer_cast<ek::Image>(child));
    return eggs;
}

ek::Point centreOf(const ek::DisplayObject& o) {
    return {o.x() + o.width() / 2, o.y() + o.height() / 2};
}

ek::DisplayObjectPtr nestFor(const GamePlayS01L02& level, const ek::Image& egg) {
    return level.getChildByName("Nest_" + egg.name().substr(4) + "_");
}

// Carries the egg by its centre so that its top left corner lands on `target`.
void dropAt(GameHarness& h, const ek::Image& egg, ek::Point target) {
    const ek::Point from = centreOf(egg);
    const float dx = egg.width() / 2, dy = egg.height() / 2;
    h.down(from.x, from.y);
    h.move(target.x + dx, target.y + dy);
    h.up(target.x + dx, target.y + dy);
}

TEST(GamePlayS01L02, AllEggsInTheirNestsEndsAfterTheLastNestHasBounced) {
    GameHarness h(3);
    auto level = h.startLevelAs<GamePlayS01L02>(1, 2);
    ASSERT_TRUE(level);
    auto eggs = eggsOf(*level);
    ASSERT_EQ(eggs.size(), 10u);
    // Eight eggs one by one, the last two quickly so that both nests are still
    // bouncing when the tenth egg is in.
    for (std::size_t i = 0; i < eggs.size(); ++i) {
        auto nest = nestFor(*level, *eggs[i]);
        ASSERT_TRUE(nest) << eggs[i]->name();
        dropAt(h, *eggs[i], centreOf(*nest));
        EXPECT_EQ(eggs[i]->parent(), nullptr) << eggs[i]->name();
        if (i < 8) h.frames(20);
    }
    EXPECT_EQ(level->currentPoints(), 10);
    // The clock runs on while the last nest bounces.
    EXPECT_TRUE(h.events("summary").empty());
    h.frames(40);
    // Several nests were still bouncing: one end, when the first of them is
    // done. Eight drops of 3 + 20 frames and two of 3: the ninth egg is in
    // on frame 186 after the first touch, and its nest's four frames at 15 a
    // second end 15 frames later. 201 frames of 1000/60 ms.
    EXPECT_SUMMARY(h, {.score = 3350, .useTime = true, .complete = true, .flames = 3});
}

TEST(GamePlayS01L02, AnEggDroppedAwayFromItsOwnNestGoesBack) {
    GameHarness h(5);
    auto level = h.startLevelAs<GamePlayS01L02>(1, 2);
    ASSERT_TRUE(level);
    const auto eggs = eggsOf(*level);
    ASSERT_FALSE(eggs.empty());
    auto egg = eggs.front();
    const ek::Point start{egg->x(), egg->y()};
    auto own = nestFor(*level, *egg);
    ASSERT_TRUE(own);
    // Any other nest, then a plain tap, then just beyond reach of its own nest.
    for (const auto& child : level->children()) {
        if (child->name().rfind("Nest_", 0) == 0 && child != own) {
            dropAt(h, *egg, centreOf(*child));
            break;
        }
    }
    EXPECT_EQ(egg->parent(), level.get());
    EXPECT_EQ(egg->x(), start.x);
    EXPECT_EQ(egg->y(), start.y);
    h.tapObject(*egg);
    EXPECT_EQ(egg->x(), start.x);
    const ek::Point c = centreOf(*own);
    dropAt(h, *egg, {c.x + kNestReach + 1, c.y});
    EXPECT_EQ(egg->parent(), level.get());
    EXPECT_EQ(egg->x(), start.x);
    EXPECT_EQ(level->currentPoints(), 0);
    dropAt(h, *egg, {c.x + kNestReach - 2, c.y});
    EXPECT_EQ(egg->parent(), nullptr);
    EXPECT_EQ(level->currentPoints(), 1);
}

}  // namespace
}  // namespace emberkin
