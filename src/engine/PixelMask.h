#pragma once
// Which pixels of a PixelImage are covered (alpha above zero), one bit each,
// 64 pixels to a word, with the bounds of the covered pixels: what the
// pixel-accurate overlap test reads instead of the pixels themselves.
#include <cstdint>
#include <vector>

#include "engine/PixelImage.h"

namespace ek {

class PixelMask {
  public:
    PixelMask() = default;
    explicit PixelMask(const PixelImage& image);

    int width() const { return _width; }
    int height() const { return _height; }
    // Bounds of the covered pixels, half-open; empty (all 0) when none is covered.
    int left() const { return _left; }
    int top() const { return _top; }
    int right() const { return _right; }
    int bottom() const { return _bottom; }
    bool noneCovered() const { return _right <= _left; }

    // Whether pixel (x, y) is covered; false outside the image.
    bool covered(int x, int y) const {
        if (x < 0 || y < 0 || x >= _width || y >= _height) return false;
        return (_bits[std::size_t(y) * _stride + std::size_t(x >> 6)] >> (x & 63)) & 1u;
    }
    // The 64 bits of row y for the pixels x .. x + 63 (bit i for pixel x + i),
    // 0 for pixels outside the image; y must be a row of the image.
    std::uint64_t bitsAt(int x, int y) const;

  private:
    int _width = 0, _height = 0;
    int _left = 0, _top = 0, _right = 0, _bottom = 0;
    std::size_t _stride = 0;  // words per row
    std::vector<std::uint64_t> _bits;
};

}  // namespace ek
