#pragma once
// Numbers read from text that someone else wrote (media descriptions, test
// scripts): the whole text must be the number, or nothing is read.
#include <cstdint>
#include <optional>
#include <string_view>

namespace ek {

// Whole decimal numbers only ("12", "-3"; no spaces, signs of '+', fractions or
// exponents), within [min, max].
std::optional<std::int64_t> parseInteger(std::string_view s, std::int64_t min, std::int64_t max);
// A finite decimal number ("1", "0.5", "2e0"); no hex, inf or nan.
std::optional<double> parseReal(std::string_view s);

}  // namespace ek
