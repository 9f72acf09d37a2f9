#pragma once
// What the display tree hands to a renderer: textured quads in stage coordinates.
#include <cstdint>

namespace ek {

class TextureData;

struct Vertex {
    float x, y;  // stage coordinates
    float u, v;  // 0..1 over the root texture
    std::uint8_t r, g, b, a;
};

class RenderSink {
  public:
    virtual ~RenderSink() = default;
    // Corners in the order top-left, top-right, bottom-left, bottom-right.
    virtual void drawQuad(const TextureData& texture, const Vertex (&corners)[4]) = 0;
};

}  // namespace ek
