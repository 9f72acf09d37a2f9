#pragma once
// CPU-side 32-bit pixel images with alpha, for the pixel-accurate overlap test.
//
// Pixels are straight (not premultiplied) ARGB, one std::uint32_t each laid out as
// 0xAARRGGBB in native byte order: the same memory layout as SDL's ARGB8888, so the
// backend can copy decoded rows straight in. Rows are stored top to bottom, with no
// padding between them.
//
// Float rectangles are mapped to whole pixels by their centres: a pixel (i, j)
// belongs to a rectangle when (i + 0.5, j + 0.5) lies inside it. Whole-number
// rectangles therefore cover exactly the pixels one would expect.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/Geometry.h"

namespace ek {

// Per-channel multiplier and offset: c' = clamp(c * multiplier + offset, 0, 255),
// applied to straight colour values.
struct ColorTransform {
    float redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    float redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 &&
               alphaMultiplier == 1 && redOffset == 0 && greenOffset == 0 && blueOffset == 0 &&
               alphaOffset == 0;
    }
};

enum class BlendMode {
    Normal,      // source over destination
    Difference,  // |destination - source| per colour channel, weighted by source alpha
};

// Big pixel buffers are mapped from the system on their own and given back
// to it when freed. A picture decoded on a worker thread is freed on the game
// thread, and the C library would otherwise keep that memory in the worker's
// heap, out of reach of the game thread, for good. Small ones come from the
// heap as usual.
struct PixelBuffers {
    static constexpr std::size_t kMapFrom = std::size_t(1) << 20;  // bytes
    static void* allocate(std::size_t bytes);
    static void deallocate(void* p, std::size_t bytes) noexcept;
};

template <class T>
struct PixelAllocator {
    using value_type = T;
    PixelAllocator() = default;
    template <class U>
    PixelAllocator(const PixelAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(PixelBuffers::allocate(n * sizeof(T))); }
    // Pixels made without a value are left as they come: a decoder writes
    // every one of them straight after, and zeroing first would touch the
    // whole picture once more for nothing.
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    void deallocate(T* p, std::size_t n) noexcept { PixelBuffers::deallocate(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PixelAllocator<U>&) const {
        return true;
    }
};

class PixelImage {
  public:
    // Larger sides are refused: no picture or work image of the game comes close,
    // and it keeps width * height far from overflowing.
    static constexpr int kMaxSide = 16384;

    PixelImage() = default;
    PixelImage(const PixelImage&) = default;
    PixelImage& operator=(const PixelImage&) = default;
    // A picture moved from is an empty one, never a size without pixels.
    PixelImage(PixelImage&& other) noexcept
        : width_(std::exchange(other.width_, 0)),
          height_(std::exchange(other.height_, 0)),
          pixels_(std::move(other.pixels_)) {
        other.pixels_.clear();
    }
    PixelImage& operator=(PixelImage&& other) noexcept {
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        pixels_ = std::move(other.pixels_);
        other.pixels_.clear();
        return *this;
    }
    // A width x height image filled with `fill` (default: fully transparent).
    // Negative sizes give an empty image; a side above kMaxSide throws
    // std::length_error.
    PixelImage(int width, int height, std::uint32_t fill = 0x00000000u);
    // Wraps existing 0xAARRGGBB pixels; throws std::invalid_argument when the
    // count does not match width * height.
    static PixelImage fromArgb(int width, int height, std::span<const std::uint32_t> pixels);
    // A width x height image whose pixels are not set: for a decoder that
    // writes every pixel at once. Same size rules as the constructor.
    static PixelImage forOverwrite(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isEmpty() const { return width_ == 0 || height_ == 0; }
    Rect rect() const { return Rect{0, 0, float(width_), float(height_)}; }
    std::span<const std::uint32_t> pixels() const { return pixels_; }
    std::span<std::uint32_t> pixels() { return pixels_; }

    // Out-of-range reads give 0 (transparent black); out-of-range writes are ignored.
    std::uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, std::uint32_t argb);

    // Replaces the pixels under `rect` (clipped to the image) with `argb`.
    void fillRect(const Rect& rect, std::uint32_t argb);

    // Copies `srcRect` of `src` to (destX, destY), replacing every channel including
    // alpha. Clipped against both images; `src` may be this image.
    void copyPixels(const PixelImage& src, const Rect& srcRect, int destX, int destY);

    // Draws `src` through `m` (source pixel space to this image's pixel space).
    // Each destination pixel takes the source pixel found at the inverse-transformed
    // pixel centre (nearest neighbour, no smoothing). Source pixels with alpha 0 are
    // empty space and leave the destination alone, whatever the colour transform
    // says: an alpha offset can make ink opaque but never turns nothing into ink.
    // A matrix that cannot be inverted or holds non-finite values draws nothing.
    void draw(const PixelImage& src, const Matrix& m, const ColorTransform& ct = {},
              BlendMode mode = BlendMode::Normal);

    // Bounding rectangle of the pixels for which (pixel & mask) == color, or
    // != color when findColor is false; the empty Rect{} when there are none.
    Rect getColorBoundsRect(std::uint32_t mask, std::uint32_t color, bool findColor = true) const;

    bool operator==(const PixelImage&) const = default;

  private:
    struct PixelSpan {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    PixelSpan clipToPixels(const Rect& r) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t, PixelAllocator<std::uint32_t>> pixels_;
};

}  // namespace ek
