/*
 * Packs each pixel's alpha test into one bit and finds the covered bounds in the same pass, so
 * overlap checks can compare 64 pixels at once. The constructor fills the words row by row; bitsAt
 * then reads them back at any x, joining two neighbouring words when x is not a multiple of 64.
 */
#include "engine/PixelMask.h"

#include <algorithm>

namespace ek {

PixelMask::PixelMask(const PixelImage& image) : width_(image.width()), height_(image.height()) {
    if (image.isEmpty()) return;
    // Rounded up, so a 65-pixel row takes two words; the spare high bits stay 0, which bitsAt
    // relies on past the right edge.
    stride_ = (std::size_t(width_) + 63) / 64;
    bits_.assign(stride_ * std::size_t(height_), 0);
    int left = width_, right = 0, top = height_, bottom = 0;
    const auto pixels = image.pixels();
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* row = pixels.data() + std::size_t(y) * std::size_t(width_);
        std::uint64_t* out = &bits_[std::size_t(y) * stride_];
        for (int x = 0; x < width_; ++x)
            if (row[x] >> 24) out[x >> 6] |= std::uint64_t(1) << (x & 63);
        int first = -1, last = -1;
        for (std::size_t w = 0; w < stride_; ++w) {
            if (!out[w]) continue;
            if (first < 0) first = int(w * 64) + __builtin_ctzll(out[w]);
            last = int(w * 64) + 63 - __builtin_clzll(out[w]);
        }
        if (first < 0) continue;
        left = std::min(left, first), right = std::max(right, last + 1);
        top = std::min(top, y), bottom = y + 1;
    }
    // With nothing covered, left and top still hold width and height, so the members keep their
    // zeros.
    if (right > left) left_ = left, top_ = top, right_ = right, bottom_ = bottom;
}

std::uint64_t PixelMask::bitsAt(int x, int y) const {
    const std::uint64_t* row = &bits_[std::size_t(y) * stride_];
    // Words are read as if the row had empty words on both sides.
    auto word = [&](long w) -> std::uint64_t {
        return w < 0 || w >= long(stride_) ? 0 : row[std::size_t(w)];
    };
    // Rounds down for negative x too, keeping shift in 0..63: x = -10 gives w = -1 and shift = 54,
    // so pixel 0 lands in bit 10.
    const long w = x >= 0 ? long(x) / 64 : -((long(-x) + 63) / 64);
    const int shift = int(long(x) - w * 64);
    // Returns early because shifting a 64-bit word by 64 is undefined.
    if (shift == 0) return word(w);
    return (word(w) >> shift) | (word(w + 1) << (64 - shift));
}

}  // namespace ek
