/*
 * Draws a texture as one quad: drawContent() passes the texture's own size, and drawTextureQuad()
 * works out texture coordinates, tint and corner positions before handing four vertices to the
 * sink.
 */
#include "engine/Image.h"

#include "engine/Render.h"

namespace ek {

Rect Image::localBounds() const {
    if (!texture_) return Rect{};
    return Rect{0, 0, texture_->width(), texture_->height()};
}

void Image::drawContent(RenderSink& sink, const Matrix& world, float alpha) const {
    if (!texture_) return;
    drawTextureQuad(sink, *texture_, world, alpha, color_, 0, 0, texture_->width(),
                    texture_->height());
}

void drawTextureQuad(RenderSink& sink, const Texture& tex, const Matrix& world, float alpha,
                     unsigned color, float x, float y, float w, float h) {
    // Nothing is emitted for a root that is gone, disposed or empty; the size check also keeps the
    // divisions by its width and height away from zero.
    const auto& root = tex.root();
    if (!root || root->disposed() || root->width() <= 0 || root->height() <= 0) return;
    const Rect& r = tex.region();
    if (tex.cropped()) {
        // Only the kept pixels are drawn, where they sat in the frame.
        const Rect& f = tex.frame();
        // With a frame 100 wide drawn at w = 200, kx is 2: kept pixels at 10, 50 wide, land at x +
        // 20, 100 wide.
        const float kx = w / f.width, ky = h / f.height;
        x += f.x * kx, y += f.y * ky;
        w = r.width * kx, h = r.height * ky;
    }
    float u0 = r.x / root->width(), v0 = r.y / root->height();
    float u1 = (r.x + r.width) / root->width(), v1 = (r.y + r.height) / root->height();
    auto cr = std::uint8_t((color >> 16) & 0xFF), cg = std::uint8_t((color >> 8) & 0xFF),
         cb = std::uint8_t(color & 0xFF);
    // Rounds to the nearest step, so 0.5 gives 128; alpha must lie in 0..1 to fit the byte.
    auto ca = std::uint8_t(alpha * 255.0f + 0.5f);
    Point p0 = world.transform(x, y), p1 = world.transform(x + w, y),
          p2 = world.transform(x, y + h), p3 = world.transform(x + w, y + h);
    const Vertex v[4] = {{p0.x, p0.y, u0, v0, cr, cg, cb, ca},
                         {p1.x, p1.y, u1, v0, cr, cg, cb, ca},
                         {p2.x, p2.y, u0, v1, cr, cg, cb, ca},
                         {p3.x, p3.y, u1, v1, cr, cg, cb, ca}};
    sink.drawQuad(*root, v);
}

}  // namespace ek
