#pragma once
// The one seedable random source of the game, identical on every platform.
#include <cstdint>

namespace ek {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
    void setSeed(std::uint64_t seed) { state_ = seed ^ 0x9E3779B97F4A7C15ull; }
    // A real in [0, 1).
    double real();
    // floor(real() * n): 0 to n - 1; 0 when n <= 0.
    int uniform(int n);

  private:
    std::uint64_t next();
    std::uint64_t state_;
};

}  // namespace ek
