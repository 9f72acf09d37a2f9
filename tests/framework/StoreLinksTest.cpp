/*
 * Checks the two addresses the game opens, the page with more games and the rating page, first as
 * plain strings and then through the buttons of a failed summary. The string test passes page and
 * identifier in, so it needs no game. The button test starts the game, taps both buttons and
 * compares the traced "url" events with what the functions return without arguments.
 */
#include "framework/StoreLinks.h"

#include <gtest/gtest.h>

#include "data/DataValue.h"
#include "framework/SummaryClass.h"
#include "support/GameHarness.h"

namespace emberkin {
namespace {

// A page that already has a query is extended with "&" instead of "?". The identifier is
// percent-encoded, so "a b&c" becomes "a%20b%26c" and its "&" cannot start a new parameter.
TEST(StoreLinks, MoreGamesCarriesItsQueryAndRateItsEncodedIdentifier) {
    struct Case {
        const char* page;
        const char* id;
        const char* more;
        const char* rate;
    };
    const Case cases[] = {
        {"https://games.example/more", "com.solvane.emberkin",
         "https://games.example/more?language=en&tag=com.solvane.emberkin",
         "market://details?id=com.solvane.emberkin"},
        {"https://games.example/more?from=app", "a b&c",
         "https://games.example/more?from=app&language=en&tag=a%20b%26c",
         "market://details?id=a%20b%26c"},
        // Nothing configured: nothing to open.
        {"", "com.solvane.emberkin", "", "market://details?id=com.solvane.emberkin"},
        {"https://games.example/more", "", "https://games.example/more?language=en&tag=", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(moreGamesUrl(c.page, c.id), c.more) << c.page << " / " << c.id;
        EXPECT_EQ(rateUrl(c.id), c.rate) << c.id;
    }
}

TEST(StoreLinks, TheFailedSummaryOpensWhatTheWelcomeScreenOpens) {
    test::GameHarness h;
    h.startGame();
    DataValue::current()._devVantor = true;
    DataValue::current()._myCurrentStage = 1;
    DataValue::current()._myCurrentLevel = 6;
    auto holder = std::make_shared<ek::Container>();
    h.runtime().stage().addChild(holder);
    holder->addChild(std::make_shared<SummaryClass>(5000, true, false));
    h.frames(95);
    auto* more = h.find("Button_More_0001");
    auto* rate = h.find("Button_Rating_0001");
    ASSERT_NE(more, nullptr);
    ASSERT_NE(rate, nullptr);
    // Drops the events recorded so far, so that the two taps alone account for the addresses
    // compared below.
    h.clearTrace();
    h.tapObject(*more);
    h.tapObject(*rate);
    std::vector<std::string> expected, opened;
    // An empty address means that its button opens nothing, so it is left out of the expected
    // list. The order is that of the taps.
    for (const std::string& u : {moreGamesUrl(), rateUrl()})
        if (!u.empty()) expected.push_back(u);
    for (const auto& e : h.events("url")) opened.push_back(e["url"].get<std::string>());
    EXPECT_EQ(opened, expected);
    holder->removeFromParent();
}

}  // namespace
}  // namespace emberkin
