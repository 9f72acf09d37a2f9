/*
 * Stores pictures as rows of 32-bit pixels (alpha in the top byte, then red, green, blue, colours
 * not multiplied by alpha) and fills, copies, draws and measures them on the CPU. Rectangles pass
 * through pixelEdge(), which turns fractional edges into whole pixels, and are clipped before any
 * pixel is touched. draw() walks the destination, maps each pixel centre back into the source,
 * then applies the colour tables and a blend function. Copying or drawing a picture onto itself
 * goes through a temporary copy.
 */
#include "engine/PixelImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <new>
#include <stdexcept>
// Not under AddressSanitizer, which watches heap buffers only.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define EK_ASAN 1
#endif
#if defined(__unix__) && !defined(__EMSCRIPTEN__) && !defined(EK_ASAN)
#include <sys/mman.h>
#define EK_MAP_PIXEL_BUFFERS 1
#endif

namespace ek {

// Blocks of kMapFrom bytes or more are mapped directly where the platform allows it, smaller ones
// come from operator new. Both ways throw std::bad_alloc on failure.
void* PixelBuffers::allocate(std::size_t bytes) {
#if defined(EK_MAP_PIXEL_BUFFERS)
    if (bytes >= kMapFrom) {
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        return p;
    }
#endif
    return ::operator new(bytes);
}

void PixelBuffers::deallocate(void* p, std::size_t bytes) noexcept {
#if defined(EK_MAP_PIXEL_BUFFERS)
    // The size alone picks the way back, so it must be the one given to allocate(); a mapped block
    // must not reach operator delete, nor a heap block munmap.
    if (bytes >= kMapFrom) {
        munmap(p, bytes);
        return;
    }
#endif
    (void)bytes;
    ::operator delete(p);
}

namespace {

// Pixel edges are worked out in 64 bits and kept well inside that range, so that
// absurd rectangles (or destination offsets) clip instead of overflowing.
constexpr double kEdgeLimit = 1e12;

// The first pixel whose centre lies at or after `edge`.
std::int64_t pixelEdge(double edge) {
    // Clamped before the cast, which is undefined for a double outside the 64-bit range. Edge 2.5
    // gives 2, as pixel 2 has its centre there; 2.6 gives 3. Rectangles that share an edge
    // therefore neither overlap nor leave a gap.
    edge = std::clamp(edge, -kEdgeLimit, kEdgeLimit);
    return static_cast<std::int64_t>(std::ceil(edge - 0.5));
}

bool finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
           std::isfinite(r.height);
}

// Rounds to the nearest byte value; NaN and anything below 0 give 0.
inline std::uint32_t toByte(double v) {
    if (!(v > 0)) return 0;
    // Checked before the cast, so 300 becomes 255 instead of spilling into the neighbouring
    // channel in pack().
    if (v >= 255) return 255;
    return static_cast<std::uint32_t>(v + 0.5);
}

// Nothing is masked here: each part must already be at most 255.
inline std::uint32_t pack(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// One lookup table per channel: a colour transform costs four loads per pixel.
struct ChannelTables {
    std::array<std::uint8_t, 256> a, r, g, b;

    // Offsets are in byte units: a multiplier of 0.5 with an offset of 10 turns 200 into 110.
    explicit ChannelTables(const ColorTransform& ct) {
        for (int i = 0; i < 256; ++i) {
            a[i] = std::uint8_t(toByte(double(i) * ct.alphaMultiplier + ct.alphaOffset));
            r[i] = std::uint8_t(toByte(double(i) * ct.redMultiplier + ct.redOffset));
            g[i] = std::uint8_t(toByte(double(i) * ct.greenMultiplier + ct.greenOffset));
            b[i] = std::uint8_t(toByte(double(i) * ct.blueMultiplier + ct.blueOffset));
        }
    }
    std::uint32_t apply(std::uint32_t p) const {
        return pack(a[p >> 24], r[(p >> 16) & 0xFF], g[(p >> 8) & 0xFF], b[p & 0xFF]);
    }
};

// Source over destination. Each colour is averaged by the alpha it contributes, then divided by
// the resulting alpha. 0x80FF0000 over 0xFF0000FF gives red 128 and blue 127 at full alpha,
// 0xFF80007F.
std::uint32_t blendNormal(std::uint32_t dst, std::uint32_t src) {
    std::uint32_t sa8 = src >> 24;
    if (sa8 == 255) return src;
    double sa = sa8 / 255.0, da = (dst >> 24) / 255.0;
    double outA = sa + da * (1 - sa);
    // Both pixels are fully transparent; going on would divide by zero.
    if (outA <= 0) return 0;
    auto channel = [&](int shift) {
        double s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        return toByte((s * sa + d * da * (1 - sa)) / outA);
    };
    return pack(toByte(outA * 255), channel(16), channel(8), channel(0));
}

std::uint32_t blendDifference(std::uint32_t dst, std::uint32_t src) {
    std::uint32_t sa8 = src >> 24;
    // An opaque source needs no mixing, and the result is opaque whatever alpha the destination
    // had.
    if (sa8 == 255) {
        auto channel = [&](int shift) {
            int s = int((src >> shift) & 0xFF), d = int((dst >> shift) & 0xFF);
            return std::uint32_t(std::abs(d - s));
        };
        return pack(255, channel(16), channel(8), channel(0));
    }
    double sa = sa8 / 255.0, da = (dst >> 24) / 255.0;
    auto channel = [&](int shift) {
        double s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        // Moves from the old value towards the difference by the source's alpha: d = 200, s = 50
        // and alpha 128 give 200 - 50 * 0.502, rounded to 175.
        return toByte(d + (std::fabs(d - s) - d) * sa);
    };
    return pack(toByte((sa + da * (1 - sa)) * 255), channel(16), channel(8), channel(0));
}

// The x range [lo, hi) of a row in which 0 <= p + k * x < limit, widened by one
// pixel on each side: the caller still checks every sample, so this only has to be
// generous, never tight.
void narrowRow(double p, double k, double limit, double& lo, double& hi) {
    // The source coordinate stays the same along the row, as on one axis of any unrotated draw, so
    // the row is in or out as a whole.
    if (k == 0) {
        if (!(p >= 0 && p < limit)) hi = lo;  // nothing of this row lies inside
        return;
    }
    // Solves for x where the sample enters and leaves the source. With p = -3, k = 0.5 and limit =
    // 10 that is 6 to 26, widened to 5 to 27. A negative k yields the ends in reverse, hence the
    // swap.
    double e0 = -p / k, e1 = (limit - p) / k;
    if (e0 > e1) std::swap(e0, e1);
    lo = std::max(lo, std::floor(e0) - 1);
    hi = std::min(hi, std::ceil(e1) + 1);
}

}  // namespace

// The upper limit is tested first, so an oversized side throws even if the other is 0. Otherwise a
// side of 0 or less gives an empty picture.
PixelImage::PixelImage(int width, int height, std::uint32_t fill) {
    if (width > kMaxSide || height > kMaxSide) {
        throw std::length_error("PixelImage: side larger than 16384 pixels");
    }
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    pixels_.assign(std::size_t(width) * std::size_t(height), fill);
}

// Same size rules as the constructor, but no fill value is given: write every pixel before reading
// any.
PixelImage PixelImage::forOverwrite(int width, int height) {
    PixelImage image;
    if (width > kMaxSide || height > kMaxSide) {
        throw std::length_error("PixelImage: side larger than 16384 pixels");
    }
    if (width <= 0 || height <= 0) return image;
    image.width_ = width;
    image.height_ = height;
    image.pixels_.resize(std::size_t(width) * std::size_t(height));
    return image;
}

PixelImage PixelImage::fromArgb(int width, int height, std::span<const std::uint32_t> pixels) {
    PixelImage image(width, height);
    // A size of 0 or less makes an empty picture, which only an empty span matches.
    if (pixels.size() != image.pixels_.size()) {
        throw std::invalid_argument("PixelImage: pixel count does not match the size");
    }
    std::copy(pixels.begin(), pixels.end(), image.pixels_.begin());
    return image;
}

// Outside the picture this gives 0, the same as a transparent black pixel inside it.
std::uint32_t PixelImage::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[std::size_t(y) * width_ + x];
}

void PixelImage::setPixel32(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[std::size_t(y) * width_ + x] = argb;
}

PixelImage::PixelSpan PixelImage::clipToPixels(const Rect& r) const {
    if (!finite(r) || r.width <= 0 || r.height <= 0) return {};
    auto clampX = [&](std::int64_t v) { return int(std::clamp<std::int64_t>(v, 0, width_)); };
    auto clampY = [&](std::int64_t v) { return int(std::clamp<std::int64_t>(v, 0, height_)); };
    return PixelSpan{clampX(pixelEdge(r.x)), clampY(pixelEdge(r.y)),
                     clampX(pixelEdge(double(r.x) + r.width)),
                     clampY(pixelEdge(double(r.y) + r.height))};
}

// Overwrites the pixels, alpha included; nothing is blended.
void PixelImage::fillRect(const Rect& rect, std::uint32_t argb) {
    PixelSpan s = clipToPixels(rect);
    if (s.empty()) return;
    for (int y = s.y0; y < s.y1; ++y) {
        auto row = pixels_.begin() + std::ptrdiff_t(y) * width_;
        std::fill(row + s.x0, row + s.x1, argb);
    }
}

void PixelImage::copyPixels(const PixelImage& src, const Rect& srcRect, int destX, int destY) {
    if (&src == this) {
        PixelImage copy = src;  // overlapping copies must read the old pixels
        copyPixels(copy, srcRect, destX, destY);
        return;
    }
    if (!finite(srcRect) || srcRect.width <= 0 || srcRect.height <= 0) return;
    // Unclipped source edges; the destination follows the rectangle's top-left.
    std::int64_t sx0 = pixelEdge(srcRect.x), sy0 = pixelEdge(srcRect.y);
    std::int64_t sx1 = pixelEdge(double(srcRect.x) + srcRect.width);
    std::int64_t sy1 = pixelEdge(double(srcRect.y) + srcRect.height);
    // Kept in 64 bits, since the shifts below can add a source edge far outside the int range.
    std::int64_t dx0 = destX, dy0 = destY;
    // Clip against the source, moving the destination along.
    if (sx0 < 0) dx0 -= sx0, sx0 = 0;
    // The part cut off still takes up room in the destination: a source from x = -2 to 3 copied to
    // 1 writes its three real pixels at 3 to 5.
    if (sy0 < 0) dy0 -= sy0, sy0 = 0;
    sx1 = std::min<std::int64_t>(sx1, src.width_);
    sy1 = std::min<std::int64_t>(sy1, src.height_);
    // Clip against the destination, moving the source along.
    if (dx0 < 0) sx0 -= dx0, dx0 = 0;
    if (dy0 < 0) sy0 -= dy0, dy0 = 0;
    // Uses the start points after both shifts, so it must stay below them. A destination start
    // past the right edge makes the width zero or negative, which the next test catches.
    sx1 = std::min<std::int64_t>(sx1, sx0 + (width_ - dx0));
    sy1 = std::min<std::int64_t>(sy1, sy0 + (height_ - dy0));
    if (sx1 <= sx0 || sy1 <= sy0) return;
    std::ptrdiff_t w = sx1 - sx0;
    for (std::int64_t y = sy0; y < sy1; ++y) {
        auto from = src.pixels_.begin() + std::ptrdiff_t(y * src.width_ + sx0);
        auto to = pixels_.begin() + std::ptrdiff_t((dy0 + (y - sy0)) * width_ + dx0);
        std::copy(from, from + w, to);
    }
}

// Nearest-pixel sampling: every destination pixel takes the one source pixel its centre falls in,
// so enlarging leaves no holes.
void PixelImage::draw(const PixelImage& src, const Matrix& m, const ColorTransform& ct,
                      BlendMode mode) {
    if (&src == this) {
        PixelImage copy = src;
        draw(copy, m, ct, mode);
        return;
    }
    if (src.isEmpty() || isEmpty()) return;
    const double a = m.a, b = m.b, c = m.c, d = m.d, tx = m.tx, ty = m.ty;
    if (!(std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) &&
          std::isfinite(tx) && std::isfinite(ty))) {
        return;
    }
    const double det = a * d - b * c;
    // A matrix that flattens the picture to a line or point has no inverse, so nothing is drawn.
    if (!std::isfinite(det) || std::fabs(det) < 1e-12) return;
    // Inverse in double precision: destination pixel centre -> source position.
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // At scale 2 with tx = 10, ia is 0.5 and itx is -5: the centre of destination pixel 12, at
    // 12.5, maps to 1.25, source column 1.
    const double itx = -(ia * tx + ic * ty), ity = -(ib * tx + id * ty);

    // Only destination pixels inside the transformed source's bounds can change.
    const double sw = src.width_, sh = src.height_;
    // All four corners are needed, because rotation, skew or mirroring can make any of them the
    // outermost.
    const double cx[4] = {tx, a * sw + tx, c * sh + tx, a * sw + c * sh + tx};
    const double cy[4] = {ty, b * sw + ty, d * sh + ty, b * sw + d * sh + ty};
    const double minX = *std::min_element(cx, cx + 4), maxX = *std::max_element(cx, cx + 4);
    const double minY = *std::min_element(cy, cy + 4), maxY = *std::max_element(cy, cy + 4);
    // One pixel of slack for rounding, clamped to the picture before narrowing to int.
    const int x0 = int(std::clamp<std::int64_t>(pixelEdge(minX) - 1, 0, width_));
    const int x1 = int(std::clamp<std::int64_t>(pixelEdge(maxX) + 1, 0, width_));
    const int y0 = int(std::clamp<std::int64_t>(pixelEdge(minY) - 1, 0, height_));
    const int y1 = int(std::clamp<std::int64_t>(pixelEdge(maxY) + 1, 0, height_));
    if (x1 <= x0 || y1 <= y0) return;

    const bool plain = ct.isIdentity();
    const ChannelTables tables(ct);
    const std::uint32_t* srcPixels = src.pixels_.data();
    const int srcW = src.width_, srcH = src.height_;

    for (int y = y0; y < y1; ++y) {
        const double py = y + 0.5;
        // Source position of the centre of pixel (0, y); each step right adds (ia, ib).
        const double rowX = ic * py + itx + ia * 0.5, rowY = id * py + ity + ib * 0.5;
        // narrowRow() only tightens this range, so the casts and the writes to out[x] stay inside
        // the row.
        double lo = x0, hi = x1;
        narrowRow(rowX, ia, sw, lo, hi);
        narrowRow(rowY, ib, sh, lo, hi);
        if (hi <= lo) continue;
        const int from = int(lo), to = int(hi);
        std::uint32_t* out = pixels_.data() + std::ptrdiff_t(y) * width_;
        for (int x = from; x < to; ++x) {
            // Worked out afresh from x, not by repeated adding, so rounding errors do not build up
            // along the row.
            const double sx = rowX + ia * x, sy = rowY + ib * x;
            if (!(sx >= 0 && sx < sw && sy >= 0 && sy < sh)) continue;
            const int ix = std::min(int(sx), srcW - 1), iy = std::min(int(sy), srcH - 1);
            std::uint32_t s = srcPixels[std::ptrdiff_t(iy) * srcW + ix];
            // Tested before the colour transform, so that an alpha offset cannot make transparent
            // source pixels visible.
            if ((s >> 24) == 0) continue;  // empty space stays empty
            if (!plain) {
                s = tables.apply(s);
                if ((s >> 24) == 0) continue;
            }
            out[x] =
                mode == BlendMode::Normal ? blendNormal(out[x], s) : blendDifference(out[x], s);
        }
    }
}

// Finds the smallest rectangle around the pixels whose masked value equals `color`, or differs
// from it if findColor is false. Mask 0xFF000000 with colour 0 and false bounds everything not
// fully transparent. `color` itself is not masked, so a bit set outside the mask means no pixel
// equals it.
Rect PixelImage::getColorBoundsRect(std::uint32_t mask, std::uint32_t color, bool findColor) const {
    auto hit = [&](std::uint32_t p) { return ((p & mask) == color) == findColor; };
    auto row = [&](int y) { return pixels_.data() + std::ptrdiff_t(y) * width_; };
    auto rowHas = [&](int y) { return std::any_of(row(y), row(y) + width_, hit); };

    int top = 0;
    while (top < height_ && !rowHas(top)) ++top;
    if (top == height_) return Rect{};
    // The upward search needs no lower bound: row `top` has a hit and stops it.
    int bottom = height_ - 1;
    while (!rowHas(bottom)) --bottom;

    int left = width_, right = -1;
    for (int y = top; y <= bottom; ++y) {
        const std::uint32_t* p = row(y);
        // Only columns left of the best so far are tried: once left is 5, later rows test 0 to 4.
        // The loop below does the same from the right.
        for (int x = 0; x < left; ++x) {
            if (hit(p[x])) {
                left = x;
                break;
            }
        }
        for (int x = width_ - 1; x > right; --x) {
            if (hit(p[x])) {
                right = x;
                break;
            }
        }
    }
    // right and bottom are inclusive, hence the + 1: hits in columns 3 to 7 give a width of 5.
    return Rect{float(left), float(top), float(right - left + 1), float(bottom - top + 1)};
}

}  // namespace ek
