// The scene's stretch onto a larger window: exact pixels for small pictures.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/Upscale.h"

namespace emberkin::platform {
namespace {

// Pixels are listed row by row with no padding, so `source` holds sw * sh values and `expected`
// holds dw * dh.
struct ScaleCase {
    const char* what;
    int sw, sh;
    std::vector<std::uint32_t> source;
    int dw, dh;
    UpscaleWay way;
    std::vector<std::uint32_t> expected;
};

TEST(Upscale, EachWayGivesExactlyItsPixels) {
    // The bilinear numbers can be worked out by hand, one byte at a time. From 0x00FF0000 to
    // 0xFF0000FF at source 0.25 the top byte is 255 * 0.25 = 63.75, rounded down to 0x3F, and at
    // 0.75 it is 191.25, so 0xBF. Going from 4 pixels to 2, the output centres fall at source 0.5
    // and 2.5, halfway between 0x10 and 0x20 (0x18) and between 0x30 and 0x40 (0x38).
    const ScaleCase cases[] = {
        {"same size", 2, 2, {1, 2, 3, 4}, 2, 2, UpscaleWay::Copy, {1, 2, 3, 4}},
        {"twice: each pixel as 2 x 2",
         2,
         1,
         {0x11223344u, 0xA0B0C0D0u},
         4,
         2,
         UpscaleWay::Repeat,
         {0x11223344u, 0x11223344u, 0xA0B0C0D0u, 0xA0B0C0D0u, 0x11223344u, 0x11223344u, 0xA0B0C0D0u,
          0xA0B0C0D0u}},
        {"three times: each pixel as 3 x 3",
         1,
         1,
         {0x01020304u},
         3,
         3,
         UpscaleWay::Repeat,
         std::vector<std::uint32_t>(9, 0x01020304u)},
        // Byte by byte, rounded down, no carry from one byte into the next:
        // 0x000001FF and 0x00000001 meet at 0x00000080.
        {"one and a half: 2 x 2 blocks as 3 x 3",
         4,
         2,
         {0x000001FFu, 0x00000001u, 0x10203040u, 0x30405060u, 0xFF000000u, 0x01000000u, 0x20406080u,
          0x00000000u},
         6,
         3,
         UpscaleWay::ThreeHalves,
         {0x000001FFu, 0x00000080u, 0x00000001u, 0x10203040u, 0x20304050u, 0x30405060u, 0x7F00007Fu,
          0x40000040u, 0x00000000u, 0x18304860u, 0x18283848u, 0x18202830u, 0xFF000000u, 0x80000000u,
          0x01000000u, 0x20406080u, 0x10203040u, 0x00000000u}},
        // Centres on centres: outputs at source 0.25 and 0.75 between the
        // two, held at the ends.
        {"bilinear, wider only",
         2,
         1,
         {0x00FF0000u, 0xFF0000FFu},
         4,
         1,
         UpscaleWay::Bilinear,
         {0x00FF0000u, 0x3FBF003Fu, 0xBF3F00BFu, 0xFF0000FFu}},
        {"bilinear, taller, odd width",
         1,
         2,
         {0x80808080u, 0x00000000u},
         1,
         3,
         UpscaleWay::Bilinear,
         {0x80808080u, 0x40404040u, 0x00000000u}},
        {"bilinear, narrower",
         4,
         1,
         {0x10u, 0x20u, 0x30u, 0x40u},
         2,
         1,
         UpscaleWay::Bilinear,
         {0x18u, 0x38u}},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The choice is checked apart from the pixels, because a wrong way could still give the
        // right pixels for some of these small pictures.
        EXPECT_EQ(upscaleWay(c.sw, c.sh, c.dw, c.dh), c.way);
        std::vector<std::uint32_t> source = c.source;
        // Rows of the output a pixel longer than the picture: that pixel is
        // left alone.
        const int pitch = c.dw + 1;
        constexpr std::uint32_t kUntouched = 0xDEADBEEFu;
        // Each row is `pitch` long, not dw, so pixel (x, y) is at y * pitch + x here but at y * dw
        // + x in `expected`.
        std::vector<std::uint32_t> out(std::size_t(pitch * c.dh), kUntouched);
        // One scaler does both passes, so anything it keeps from the first must not change the
        // second.
        Upscaler scaler;
        // Twice, as a window does frame after frame.
        for (int pass = 0; pass < 2; ++pass) {
            // The last number of each picture is its row length in pixels: the source has no spare
            // ones, the output has one.
            scaler.run({source.data(), c.sw, c.sh, c.sw}, {out.data(), c.dw, c.dh, pitch});
            for (int y = 0; y < c.dh; ++y) {
                for (int x = 0; x < c.dw; ++x)
                    EXPECT_EQ(out[std::size_t(y * pitch + x)],
                              c.expected[std::size_t(y * c.dw + x)])
                        << std::hex << "at " << std::dec << x << ", " << y;
                // Column dw is the spare pixel; a row written one pixel too far would change it.
                EXPECT_EQ(out[std::size_t(y * pitch + c.dw)], kUntouched) << "row " << y;
            }
        }
    }
}

TEST(Upscale, TheWayFollowsTheSizes) {
    struct Case {
        int sw, sh, dw, dh;
        UpscaleWay way;
    };
    // Repeat needs the same whole factor both ways, so 2560 x 2160 (twice by three times) falls
    // back to Bilinear. One extra row, 1081, is enough to lose ThreeHalves. With 1281 x 721,
    // integer division of 1281 * 3 / 2 and 721 * 3 / 2 does give 1921 and 1081, but odd sizes do
    // not divide into 2 x 2 blocks.
    const Case cases[] = {
        {1280, 720, 1280, 720, UpscaleWay::Copy},
        {1280, 720, 2560, 1440, UpscaleWay::Repeat},
        {1280, 720, 3840, 2160, UpscaleWay::Repeat},
        {1280, 720, 1920, 1080, UpscaleWay::ThreeHalves},
        {1280, 720, 1920, 1081, UpscaleWay::Bilinear},
        {1280, 720, 2560, 2160, UpscaleWay::Bilinear},
        {1281, 721, 1921, 1081, UpscaleWay::Bilinear},
        {1280, 720, 1366, 768, UpscaleWay::Bilinear},
        {0, 0, 1280, 720, UpscaleWay::Bilinear},
    };
    for (const Case& c : cases)
        EXPECT_EQ(upscaleWay(c.sw, c.sh, c.dw, c.dh), c.way) << c.dw << "x" << c.dh;
}

TEST(Upscale, EmptyPicturesLeaveTheOutputAlone) {
    std::vector<std::uint32_t> out(4, 7u);
    std::uint32_t one = 1;
    Upscaler scaler;
    // First a picture with a valid pointer but no size, then one with a size but no pixels.
    // Neither may be read, and the output keeps its sevens.
    scaler.run({&one, 0, 0, 0}, {out.data(), 2, 2, 2});
    scaler.run({nullptr, 1, 1, 1}, {out.data(), 2, 2, 2});
    EXPECT_EQ(out, std::vector<std::uint32_t>(4, 7u));
}

}  // namespace
}  // namespace emberkin::platform
