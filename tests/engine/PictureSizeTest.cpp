/*
 * Checks that pictures of 1 x 1 and 4096 x 4096 pass with an empty message, while oversized, zero
 * or negative sizes yield one naming the picture.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/PictureSize.h"

namespace ek {
namespace {

TEST(PictureSize, EmptyOrOverlargePicturesAreRefusedByName) {
    EXPECT_EQ(checkImageSize(4096, 4096, "big.png"), "");
    EXPECT_EQ(checkImageSize(1, 1, "dot.png"), "");
    for (auto [w, h] : {std::pair{4097, 10}, {10, 100000}, {0, 5}, {-3, 5}}) {
        std::string e = checkImageSize(w, h, "huge.png");
        EXPECT_NE(e.find("huge.png"), std::string::npos) << w << " x " << h << ": " << e;
    }
}

}  // namespace
}  // namespace ek
