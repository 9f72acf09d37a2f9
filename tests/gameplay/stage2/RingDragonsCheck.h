#pragma once
// Levels 9 and 10 of the hills seat their five dragons in one ring: Red at the
// top, Blue and Green below, Brown on the left, Black on the right.
#include <gtest/gtest.h>

namespace emberkin::test {

// All five on the field, dragon(i) centred on its seat. Use with
// ASSERT_NO_FATAL_FAILURE.
template <class Level>
void expectFiveDragons(const Level& level) {
    constexpr float kSeats[5][2] = {{640, 250}, {740, 620}, {540, 600}, {440, 430}, {840, 430}};
    for (int i = 0; i < 5; ++i) {
        auto d = level.dragon(i);
        ASSERT_NE(d, nullptr) << i;
        EXPECT_FLOAT_EQ(d->x(), kSeats[i][0]) << i;
        EXPECT_FLOAT_EQ(d->y(), kSeats[i][1]) << i;
    }
}

}  // namespace emberkin::test
