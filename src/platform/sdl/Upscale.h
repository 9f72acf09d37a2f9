#pragma once
// Puts a picture of 32-bit pixels onto a larger (or, in one direction, smaller)
// one, smoothed: the one scaled copy a window larger than the scene costs.
// Every byte of a pixel is worked on by itself, so any channel order will do
// as long as both pictures share it.
//
// The sizes a desktop takes most get a way of their own, far cheaper than a
// general bilinear filter: the same size is copied, a whole multiple alike in
// both directions repeats each pixel (as sharp as drawn), and one and a half times the size turns
// each 2 x 2 block into 3 x 3 pixels: the block's own four in the corners, the means of two
// neighbours between them, the mean of those in the middle. Every other size goes through a
// bilinear filter in fixed point.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace emberkin::platform {

struct PixelRect {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    std::ptrdiff_t pitch = 0;  // pixels from one row to the next
};

enum class UpscaleWay { Copy, Repeat, ThreeHalves, Bilinear };

// The way a picture of sw x sh goes onto one of dw x dh.
UpscaleWay upscaleWay(int sw, int sh, int dw, int dh);

// Keeps the tables and row buffers of the general filter between frames.
class Upscaler {
  public:
    // Fills `to` from `from`; nothing when either is empty.
    void run(const PixelRect& from, const PixelRect& to);

  private:
    void bilinear(const PixelRect& from, const PixelRect& to);
    void scaleRow(const std::uint32_t* src, std::uint32_t* out) const;
    struct Tap {
        int first, second;
        std::uint32_t weight;  // of the second, out of 256
    };
    std::vector<Tap> columns_, rows_;
    std::vector<std::uint32_t> rowA_, rowB_;
    int sw_ = 0, sh_ = 0, dw_ = 0, dh_ = 0;
};

}  // namespace emberkin::platform
