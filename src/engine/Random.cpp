/*
 * Steps a 64-bit state and scrambles it; reals and integers both draw on that one sequence.
 */
#include "engine/Random.h"

namespace ek {

std::uint64_t Random::next() {
    // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Random::real() {
    // 53 bits fit a double exactly, keeping the result below 1.
    return double(next() >> 11) * (1.0 / 9007199254740992.0);
}

int Random::uniform(int n) {
    if (n <= 0) return 0;
    int v = int(real() * n);
    return v >= n ? n - 1 : v;
}

}  // namespace ek
