// A level played to its end and then started again, as Restart does: the new
// scene starts from nothing, whatever the run before left behind.
#include <gtest/gtest.h>

#include <string>

#include "engine/TextField.h"
#include "framework/LevelScene.h"
#include "support/GameHarness.h"
#include "support/LevelSolvers.h"

namespace emberkin {
namespace {

// The counter's two lines: the message and the time or score.
struct CounterLines {
    std::string message, value;
};

CounterLines counterLines(test::GameHarness& h) {
    CounterLines lines;
    for (const char* name : {"TimerInfo", "ScoresInfo"})
        if (auto* t = dynamic_cast<ek::TextField*>(h.find(name))) lines.message = t->text();
    for (const char* name : {"TimerTime", "ScoresLine"})
        if (auto* t = dynamic_cast<ek::TextField*>(h.find(name))) lines.value = t->text();
    return lines;
}

TEST(Restart, EveryLevelStartsAfreshAfterARun) {
    for (int stage = 1; stage <= 3; ++stage)
        for (int level = 1; level <= 10; ++level) {
            SCOPED_TRACE("stage " + std::to_string(stage) + " level " + std::to_string(level));
            test::GameHarness h(5);
            auto first = h.startLevel(stage, level);
            ASSERT_NE(first, nullptr);
            const CounterLines fresh = counterLines(h);
            ASSERT_FALSE(fresh.value.empty());
            ASSERT_TRUE(test::solveLevel(h, *first));
            h.frames(100);
            ASSERT_EQ(h.events("summary").size(), 1u);
            first.reset();
            h.clearTrace();
            auto again = h.startLevel(stage, level);
            ASSERT_NE(again, nullptr);
            const CounterLines now = counterLines(h);
            EXPECT_EQ(now.message, fresh.message);
            EXPECT_EQ(now.value, fresh.value);
            EXPECT_FALSE(again->ended());
            h.frames(60);
            EXPECT_TRUE(h.events("summary").empty()) << "nothing ends before play";
            ASSERT_TRUE(test::solveLevel(h, *again));
            h.frames(100);
            EXPECT_EQ(h.events("summary").size(), 1u);
        }
}

}  // namespace
}  // namespace emberkin
