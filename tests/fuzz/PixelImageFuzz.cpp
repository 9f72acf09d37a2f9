// Draws and copies small images through arbitrary transforms (NaN, infinities and
// huge values included) and checks that colour bounds stay inside the image.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/PixelImage.h"

namespace {

// Hands out the fuzz bytes front to back. Once they run out byte() gives 0 without moving the
// pointer, so even an empty input runs every call below.
struct Input {
    const std::uint8_t* data;
    std::size_t size;

    std::uint8_t byte() {
        if (size == 0) return 0;
        --size;
        return *data++;
    }
    // The first byte lands on top: 01 02 03 04 gives 0x01020304, and a lone last byte 80 gives
    // 0x80000000.
    std::uint32_t word() {
        std::uint32_t w = 0;
        for (int i = 0; i < 4; ++i) w = w << 8 | byte();
        return w;
    }
    // Reuses the bits instead of converting the number, which is how NaN and infinities arise: 7F
    // 80 00 00 is +infinity.
    float real() {
        std::uint32_t w = word();
        float f;
        std::memcpy(&f, &w, sizeof f);
        return f;
    }
};

void checkBounds(const ek::PixelImage& img, const ek::Rect& r) {
    // Nothing found must come back as exactly the default rectangle, not as some other empty one.
    if (r.isEmpty()) {
        if (!(r == ek::Rect{})) __builtin_trap();
        return;
    }
    if (r.x < 0 || r.y < 0 || r.right() > img.width() || r.bottom() > img.height()) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in{data, size};
    // Sides run from 0 to 32, so images without pixels are drawn too.
    ek::PixelImage src(in.byte() % 33, in.byte() % 33);
    for (std::uint32_t& p : src.pixels()) p = in.word();
    ek::PixelImage dest(in.byte() % 33, in.byte() % 33, in.word());

    ek::Matrix m{in.real(), in.real(), in.real(), in.real(), in.real(), in.real()};
    ek::ColorTransform ct{in.real(), in.real(), in.real(), in.real(),
                          in.real(), in.real(), in.real(), in.real()};
    auto mode = in.byte() & 1 ? ek::BlendMode::Difference : ek::BlendMode::Normal;
    dest.draw(src, m, ct, mode);
    // Source and target are the same pixels here.
    dest.draw(dest, m, ct, mode);

    ek::Rect r{in.real(), in.real(), in.real(), in.real()};
    int dx = int(in.word()), dy = int(in.word());
    dest.copyPixels(src, r, dx, dy);
    // The remainder keeps its sign, giving shifts of -39 to 39: many overlap the source, others
    // clear it entirely.
    dest.copyPixels(dest, r, dx % 40, dy % 40);
    dest.fillRect(ek::Rect{in.real(), in.real(), in.real(), in.real()}, in.word());

    std::uint32_t mask = in.word(), color = in.word();
    checkBounds(dest, dest.getColorBoundsRect(mask, color, true));
    checkBounds(dest, dest.getColorBoundsRect(mask, color, false));
    return 0;
}
