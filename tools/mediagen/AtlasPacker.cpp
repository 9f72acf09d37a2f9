/*
 * Places padded frames with stb_rect_pack by trying ever larger power-of-two rectangles until one
 * holds them all. It first measures the frames, then lists and sorts the rectangles that could be
 * large enough, and returns the first packing that succeeds, cut to the used extent.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <stdexcept>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

namespace mediagen {

PackResult AtlasPacker::pack(const std::string& atlas,
                             const std::vector<std::pair<int, int>>& sizes) {
    long long area = 0;
    int widest = 1, tallest = 1;
    for (const auto& [w, h] : sizes) {
        // The padding counts towards the limit, so 2046 is the longest side that passes.
        if (w + kPadding > kMaxSize || h + kPadding > kMaxSize)
            throw std::runtime_error("a frame of " + atlas + " is larger than the atlas limit");
        area += static_cast<long long>(w + kPadding) * (h + kPadding);
        widest = std::max(widest, w + kPadding);
        tallest = std::max(tallest, h + kPadding);
    }

    // Candidate pictures from small to large; squarer ones first among equal areas.
    std::vector<std::pair<int, int>> candidates;
    // Enough area is necessary but does not prove a fit, so several candidates are kept. Three 30
    // x 30 frames take 3 * 32 * 32 = 3072 texels, which leaves 64 x 64 as the first one to try.
    for (int w = 16; w <= kMaxSize; w *= 2)
        for (int h = 16; h <= kMaxSize; h *= 2)
            if (w >= widest && h >= tallest && static_cast<long long>(w) * h >= area)
                candidates.emplace_back(w, h);
    std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        long long areaA = static_cast<long long>(a.first) * a.second;
        long long areaB = static_cast<long long>(b.first) * b.second;
        if (areaA != areaB) return areaA < areaB;
        int skewA = std::abs(a.first - a.second), skewB = std::abs(b.first - b.second);
        if (skewA != skewB) return skewA < skewB;
        // With equal area and skew the wider one wins, 64 x 32 before 32 x 64. No two candidates
        // then compare equal, which keeps the order fixed although std::sort is not stable.
        return a.first > b.first;
    });

    for (const auto& [w, h] : candidates) {
        // One node per column of width lets stb_rect_pack work without rounding the widths up.
        std::vector<stbrp_node> nodes(static_cast<std::size_t>(w));
        std::vector<stbrp_rect> rects(sizes.size());
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            rects[i].id = static_cast<int>(i);
            rects[i].w = sizes[i].first + kPadding;
            rects[i].h = sizes[i].second + kPadding;
        }
        stbrp_context ctx;
        stbrp_init_target(&ctx, w, h, nodes.data(), w);
        stbrp_setup_heuristic(&ctx, STBRP_HEURISTIC_Skyline_BL_sortHeight);
        if (!stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()))) continue;
        // The picture ends where the frames (with their padding) end: the
        // power-of-two candidate only steers the packing, and every texel
        // kept costs memory for as long as the atlas is loaded.
        PackResult result;
        result.rects.resize(sizes.size());
        for (const auto& r : rects) {
            // The id written above leads each position back to its input index, whatever order the
            // rectangles are in.
            result.rects[static_cast<std::size_t>(r.id)] = {r.x, r.y};
            result.width = std::max(result.width, r.x + r.w);
            result.height = std::max(result.height, r.y + r.h);
        }
        return result;
    }
    throw std::runtime_error("the frames of " + atlas + " do not fit into 2048 x 2048");
}

}  // namespace mediagen
