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

    int width() const { return width_; }
    int height() const { return height_; }
    // Bounds of the covered pixels, half-open; empty (all 0) when none is covered.
    int left() const { return left_; }
    int top() const { return top_; }
    int right() const { return right_; }
    int bottom() const { return bottom_; }
    bool noneCovered() const { return right_ <= left_; }

    // Whether pixel (x, y) is covered; false outside the image.
    bool covered(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
        return (bits_[std::size_t(y) * stride_ + std::size_t(x >> 6)] >> (x & 63)) & 1u;
    }
    // The 64 bits of row y for the pixels x .. x + 63 (bit i for pixel x + i),
    // 0 for pixels outside the image; y must be a row of the image.
    std::uint64_t bitsAt(int x, int y) const;

  private:
    int width_ = 0, height_ = 0;
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
    std::size_t stride_ = 0;  // words per row
    std::vector<std::uint64_t> bits_;
};

}  // namespace ek
