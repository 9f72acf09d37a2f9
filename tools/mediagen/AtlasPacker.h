#pragma once
// Packs frame rectangles into one atlas picture of at most 2048 x 2048.
#include <string>
#include <vector>

namespace mediagen {

struct PackedRect {
    int x = 0;
    int y = 0;
};

struct PackResult {
    int width = 0;
    int height = 0;
    std::vector<PackedRect> rects;  // one per input size, in input order
};

class AtlasPacker {
  public:
    static constexpr int kMaxSize = 2048;
    static constexpr int kPadding = 2;

    // Places every (width, height) so that no two overlap and each keeps kPadding
    // transparent pixels to its neighbours. The frames are placed in the smallest
    // power-of-two rectangle that holds them all, and the picture is then cut to
    // the frames' extent (sizes need not be powers of two). The result depends
    // only on the input.
    // Throws std::runtime_error (naming `atlas`) when they do not fit into kMaxSize.
    static PackResult pack(const std::string& atlas, const std::vector<std::pair<int, int>>& sizes);
};

}  // namespace mediagen
