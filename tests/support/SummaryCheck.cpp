/*
 * Turns the events recorded by the harness into a gtest result that lists the wrong fields
 * together, so one failed run shows every difference at once.
 */
#include "support/SummaryCheck.h"

#include <sstream>

namespace emberkin::test {

::testing::AssertionResult summaryIs(GameHarness& h, const ExpectedSummary& want) {
    auto s = h.events("summary");
    // Stops here because an empty list has no s[0] to read, and with two summaries it would be
    // unclear which one to compare.
    if (s.size() != 1)
        return ::testing::AssertionFailure() << s.size() << " summaries instead of one";
    const auto& got = s[0];
    std::ostringstream diff;
    if (got["score"] != want.score)
        diff << " score " << got["score"] << " (want " << want.score << ")";
    if (got["useTime"] != want.useTime)
        diff << " useTime " << got["useTime"] << " (want " << want.useTime << ")";
    if (got["complete"] != want.complete)
        diff << " complete " << got["complete"] << " (want " << want.complete << ")";
    // The loop ends as soon as a rating appears and gives up after 120 frames, 30 more than the
    // rating takes. If none came, the check below reports 0 ratings.
    if (want.flames) {
        // The summary rates the run 90 frames after it is added.
        for (int i = 0; i < 120 && h.events("rating").empty(); ++i) h.frames(1);
        auto r = h.events("rating");
        if (r.size() != 1)
            diff << " " << r.size() << " ratings instead of one";
        else if (r[0]["flames"] != *want.flames)
            diff << " flames " << r[0]["flames"] << " (want " << *want.flames << ")";
    }
    if (!diff.str().empty()) return ::testing::AssertionFailure() << "summary:" << diff.str();
    return ::testing::AssertionSuccess();
}

void expectSummary(GameHarness& h, const ExpectedSummary& want, const std::string& note) {
    EXPECT_TRUE(summaryIs(h, want)) << note;
}

}  // namespace emberkin::test
