/*
 * Scales one picture of 32-bit pixels onto another by choosing the cheapest method that fits the
 * two sizes. The copy, repeat and three-halves paths hold no state and rely on upscaleWay having
 * checked the ratios. The bilinear path keeps its tables and two widened rows in the Upscaler
 * between calls, so one object must not run on two threads at once. The two pictures must not
 * overlap, since rows are copied with memcpy.
 */
#include "platform/sdl/Upscale.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace emberkin::platform {

namespace {

// The mean of two pixels, byte by byte, rounded down.
inline std::uint32_t mean(std::uint32_t a, std::uint32_t b) {
    // The mask clears each byte's lowest bit so that the shift cannot push it into the byte below:
    // 5 and 8 give 0 + (12 >> 1) = 6.
    return (a & b) + (((a ^ b) & 0xFEFEFEFEu) >> 1);
}

// a + (b - a) * w / 256, byte by byte (w from 0 to 256).
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    const std::uint32_t v = 256 - w;
    // Two bytes share a word with eight spare bits above each. As the weights add up to 256, a sum
    // is at most 255 * 256 and never carries into its neighbour.
    const std::uint32_t rb = ((a & 0x00FF00FFu) * v + (b & 0x00FF00FFu) * w) >> 8;
    const std::uint32_t ag = ((a >> 8) & 0x00FF00FFu) * v + ((b >> 8) & 0x00FF00FFu) * w;
    return (rb & 0x00FF00FFu) | (ag & 0xFF00FF00u);
}

std::uint32_t* rowOf(const PixelRect& r, int y) {
    return r.pixels + std::ptrdiff_t(y) * r.pitch;
}

void copyRows(const PixelRect& from, const PixelRect& to) {
    // Row by row, because the two pitches may differ.
    for (int y = 0; y < to.height; ++y)
        std::memcpy(rowOf(to, y), rowOf(from, y), std::size_t(to.width) * 4);
}

// Each pixel as n x n pixels.
void repeat(const PixelRect& from, const PixelRect& to, int n) {
    for (int y = 0; y < from.height; ++y) {
        const std::uint32_t* s = rowOf(from, y);
        std::uint32_t* d = rowOf(to, n * y);
        if (n == 2) {
            for (int x = 0; x < from.width; ++x) d[2 * x] = d[2 * x + 1] = s[x];
        } else {
            for (int x = 0; x < from.width; ++x) std::fill_n(d + n * x, n, s[x]);
        }
        for (int k = 1; k < n; ++k) std::memcpy(rowOf(to, n * y + k), d, std::size_t(to.width) * 4);
    }
}

// a b -> a, mean(a, b), b for each pair of a row.
void widenThreeHalves(const std::uint32_t* s, std::uint32_t* d, int sourceWidth) {
    // Needs an even width, which upscaleWay ensures; an odd last pixel would be left out.
    for (int x = 0; x + 1 < sourceWidth; x += 2, s += 2, d += 3) {
        const std::uint32_t a = s[0], b = s[1];
        d[0] = a;
        d[1] = mean(a, b);
        d[2] = b;
    }
}

void threeHalves(const PixelRect& from, const PixelRect& to) {
    for (int y = 0; y + 1 < from.height; y += 2) {
        // Source rows 4 and 5 become output rows 6 and 8, with row 7 mixed from those two once
        // they are widened.
        std::uint32_t* top = rowOf(to, y / 2 * 3);
        std::uint32_t* middle = top + to.pitch;
        std::uint32_t* bottom = middle + to.pitch;
        widenThreeHalves(rowOf(from, y), top, from.width);
        widenThreeHalves(rowOf(from, y + 1), bottom, from.width);
        for (int x = 0; x < to.width; ++x) middle[x] = mean(top[x], bottom[x]);
    }
}

}  // namespace

UpscaleWay upscaleWay(int sw, int sh, int dw, int dh) {
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return UpscaleWay::Bilinear;
    if (sw == dw && sh == dh) return UpscaleWay::Copy;
    // Both factors must agree: 640 x 360 onto 1280 x 720 repeats by 2, but onto 1280 x 1080 (2 and
    // 3) it falls through to the bilinear filter.
    if (dw % sw == 0 && dh % sh == 0 && dw / sw == dh / sh) return UpscaleWay::Repeat;
    if (sw % 2 == 0 && sh % 2 == 0 && 2 * dw == 3 * sw && 2 * dh == 3 * sh)
        return UpscaleWay::ThreeHalves;
    return UpscaleWay::Bilinear;
}

void Upscaler::run(const PixelRect& from, const PixelRect& to) {
    if (!from.pixels || !to.pixels || from.width <= 0 || from.height <= 0 || to.width <= 0 ||
        to.height <= 0)
        return;
    switch (upscaleWay(from.width, from.height, to.width, to.height)) {
        case UpscaleWay::Copy:
            copyRows(from, to);
            break;
        case UpscaleWay::Repeat:
            repeat(from, to, to.width / from.width);
            break;
        case UpscaleWay::ThreeHalves:
            threeHalves(from, to);
            break;
        case UpscaleWay::Bilinear:
            bilinear(from, to);
            break;
    }
}

void Upscaler::scaleRow(const std::uint32_t* src, std::uint32_t* out) const {
    for (int x = 0; x < dw_; ++x) {
        const Tap& t = columns_[std::size_t(x)];
        out[x] = mix(src[t.first], src[t.second], t.weight);
    }
}

void Upscaler::bilinear(const PixelRect& from, const PixelRect& to) {
    // The taps depend on the sizes alone, so they are rebuilt only when one of the four changes.
    if (from.width != sw_ || from.height != sh_ || to.width != dw_ || to.height != dh_) {
        sw_ = from.width, sh_ = from.height, dw_ = to.width, dh_ = to.height;
        // Pixel centres meet pixel centres: output i samples the source at
        // (i + 0.5) * s / d - 0.5, held at the edges.
        auto taps = [](int s, int d) {
            auto out = std::vector<Tap>(std::size_t(d));
            for (int i = 0; i < d; ++i) {
                const std::int64_t p =
                    (std::int64_t(2 * i + 1) * s * 256) / (2 * std::int64_t(d)) - 128;
                // Going from 2 pixels to 3, p is -43, 128 and 298, held to 0, 128 and 256: the
                // first pixel, an even mix, the last pixel with weight 0.
                const std::int64_t held = std::clamp<std::int64_t>(p, 0, std::int64_t(s - 1) * 256);
                const int first = int(held >> 8);
                out[std::size_t(i)] = {first, std::min(first + 1, s - 1),
                                       std::uint32_t(held & 255)};
            }
            return out;
        };
        columns_ = taps(sw_, dw_);
        rows_ = taps(sh_, dh_);
        rowA_.assign(std::size_t(dw_), 0);
        rowB_.assign(std::size_t(dw_), 0);
    }
    // Each source row is widened once and kept while output rows still use it.
    int inA = -1, inB = -1;
    for (int y = 0; y < dh_; ++y) {
        const Tap& t = rows_[std::size_t(y)];
        if (inA != t.first) {
            // Moving down, the old lower row often becomes the new upper one; swapping the buffers
            // saves widening it again.
            if (inB == t.first) {
                std::swap(rowA_, rowB_);
                std::swap(inA, inB);
            } else {
                scaleRow(rowOf(from, t.first), rowA_.data());
                inA = t.first;
            }
        }
        std::uint32_t* d = rowOf(to, y);
        if (t.weight == 0) {
            std::memcpy(d, rowA_.data(), std::size_t(dw_) * 4);
            continue;
        }
        if (inB != t.second) {
            scaleRow(rowOf(from, t.second), rowB_.data());
            inB = t.second;
        }
        // Taken only now, since the swap above exchanges the buffers.
        const std::uint32_t* a = rowA_.data();
        const std::uint32_t* b = rowB_.data();
        for (int x = 0; x < dw_; ++x) d[x] = mix(a[x], b[x], t.weight);
    }
}

}  // namespace emberkin::platform
