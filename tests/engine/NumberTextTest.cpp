/*
 * Checks that parseInteger and parseReal accept a text only when the whole of it is a number, with
 * no spaces, plus sign or trailing characters.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/NumberText.h"

namespace ek {
namespace {

TEST(NumberText, NumbersMustBeWhollyNumeric) {
    EXPECT_EQ(parseInteger("42", 0, 100), 42);
    EXPECT_EQ(parseInteger("-7", -10, 10), -7);
    // "101" is well formed and fails only because it exceeds the upper bound of 100.
    for (const char* bad : {"", " 1", "1 ", "+1", "1.0", "1e2", "0x10", "12px", "101", "abc"}) {
        EXPECT_FALSE(parseInteger(bad, 0, 100)) << bad;
    }
    const std::pair<const char*, double> reals[] = {{"0.5", 0.5},    {"-2.25", -2.25},
                                                    {".5", 0.5},     {"3.", 3.0},
                                                    {"1e3", 1000.0}, {"2.5E-1", 0.25}};
    for (const auto& [text, value] : reals) EXPECT_EQ(parseReal(text), value) << text;
    // "1e999" has a valid form but is too large for a double.
    for (const char* bad : {"", "inf", "nan", "1,5", "2x", " 1", "1 ", "+1", "0x1p3", "1e", "-",
                            ".", "1e+", "--1", "1.2.3", "1e999"}) {
        EXPECT_FALSE(parseReal(bad)) << bad;
    }
}

}  // namespace
}  // namespace ek
