#pragma once
// The one check of a level's end, for every level test:
//
//   expectSummary(h, {.score = 2350, .useTime = true, .complete = true, .flames = 3});
//
// Exactly one "summary" was sent, with these fields; with `.flames`, the
// harness runs until the summary has rated the run and checks the flames.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/GameHarness.h"

namespace emberkin::test {

struct ExpectedSummary {
    int score = 0;
    bool useTime = false;
    bool complete = true;
    std::optional<int> flames;  // checked when given (needs a complete run)
};

::testing::AssertionResult summaryIs(GameHarness& h, const ExpectedSummary& want);

#define EXPECT_SUMMARY(harness, ...) \
    EXPECT_TRUE(::emberkin::test::summaryIs(harness, ::emberkin::test::ExpectedSummary __VA_ARGS__))

// The same as a function, with a note for the failure message.
void expectSummary(GameHarness& h, const ExpectedSummary& want, const std::string& note = {});

}  // namespace emberkin::test
