/*
 * Turns the quads of the display tree into batched triangles. renderStage() clears the output,
 * calls begin(), lets the stage feed drawQuad() and ends with flush(); drawQuad() itself flushes
 * only when the SDL texture changes. Each quad is scaled to pixels, dropped if its bounding box
 * misses the output, appended as it is if it stays within the guard band, and otherwise cut to
 * that band by clipAndAppend(). Both ways add to the same vertex and index vectors, so clipped and
 * whole quads share a batch.
 */
#include "platform/SdlRenderSink.h"

#include <algorithm>
#include <cmath>

#include "engine/Stage.h"
#include "platform/DisplayMapping.h"
#include "platform/SdlTexture.h"

namespace emberkin::platform {

namespace {

// Floats throughout, so that colours keep their fractions through clipping and averaging until
// fromClip() rounds them.
struct ClipVertex {
    float x, y, u, v, r, g, b, a;
};

ClipVertex toClip(const SDL_Vertex& s) {
    return {s.position.x,     s.position.y,     s.tex_coord.x,    s.tex_coord.y,
            float(s.color.r), float(s.color.g), float(s.color.b), float(s.color.a)};
}

SDL_Vertex fromClip(const ClipVertex& c) {
    auto byte = [](float f) { return Uint8(std::clamp(std::lround(f), 0L, 255L)); };
    return SDL_Vertex{{c.x, c.y}, {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}, {c.u, c.v}};
}

ClipVertex lerp(const ClipVertex& p, const ClipVertex& q, float t) {
    auto m = [t](float a, float b) { return a + (b - a) * t; };
    return {m(p.x, q.x), m(p.y, q.y), m(p.u, q.u), m(p.v, q.v),
            m(p.r, q.r), m(p.g, q.g), m(p.b, q.b), m(p.a, q.a)};
}

// One Sutherland-Hodgman pass against the half-plane where inside(v) >= 0.
template <class F>
int clipPass(const ClipVertex* in, int n, ClipVertex* out, F dist) {
    int k = 0;
    for (int i = 0; i < n; ++i) {
        const ClipVertex& p = in[i];
        const ClipVertex& q = in[(i + 1) % n];
        float dp = dist(p), dq = dist(q);
        if (dp >= 0) out[k++] = p;
        // The edge crosses the border. The signs differ, so the divisor is never zero: distances
        // 30 and -10 give t = 30 / 40 = 0.75, three quarters of the way from p to q.
        if ((dp >= 0) != (dq >= 0)) out[k++] = lerp(p, q, dp / (dp - dq));
    }
    return k;
}

}  // namespace

SdlRenderSink::SdlRenderSink(SDL_Renderer* renderer) : renderer_(renderer) {
    // Room for 1024 whole quads at 4 vertices and 6 indices each; clearing keeps the capacity, so
    // later frames reuse it.
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

void SdlRenderSink::begin(int outputWidth, int outputHeight, float scaleX, float scaleY) {
    outW_ = float(outputWidth);
    outH_ = float(outputHeight);
    sx_ = scaleX;
    sy_ = scaleY;
    drawCalls_ = 0;
    // Textures are recognised by address, and one may be released or replaced between frames, so
    // nothing is carried over.
    currentData_ = nullptr;
    current_ = nullptr;
    vertices_.clear();
    indices_.clear();
}

void SdlRenderSink::flush() {
    if (current_ && !indices_.empty()) {
        SDL_RenderGeometry(renderer_, current_, vertices_.data(), int(vertices_.size()),
                           indices_.data(), int(indices_.size()));
        ++drawCalls_;
    }
    vertices_.clear();
    indices_.clear();
}

void SdlRenderSink::drawQuad(const ek::TextureData& texture, const ek::Vertex (&corners)[4]) {
    if (&texture != currentData_) {
        auto* sdl = dynamic_cast<const SdlTexture*>(&texture);
        SDL_Texture* t = sdl ? sdl->sdlTexture() : nullptr;
        // Must come before current_ changes, because flush() draws the waiting quads with
        // current_.
        if (t != current_) flush();
        currentData_ = &texture;
        current_ = t;
    }
    // A texture of another class, or one whose SDL texture is released, draws nothing.
    if (!current_) return;
    // Corners arrive as TL, TR, BL, BR; walk them round as TL, TR, BR, BL.
    static constexpr int order[4] = {0, 1, 3, 2};
    SDL_Vertex quad[4];
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (int i = 0; i < 4; ++i) {
        const ek::Vertex& c = corners[order[i]];
        float x = c.x * sx_, y = c.y * sy_;
        // One infinite or NaN corner drops the whole quad; it would spoil the bounds and the
        // clipping.
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        quad[i] = SDL_Vertex{{x, y}, {c.r, c.g, c.b, c.a}, {c.u, c.v}};
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    if (maxX <= 0 || maxY <= 0 || minX >= outW_ || minY >= outH_) return;  // off the output
    // On an output 1280 wide, x may run from -1024 to 2304 before the quad is clipped.
    bool inGuard = minX >= -kGuardBand && minY >= -kGuardBand && maxX <= outW_ + kGuardBand &&
                   maxY <= outH_ + kGuardBand;
    if (!inGuard) {
        clipAndAppend(quad);
        return;
    }
    int base = int(vertices_.size());
    vertices_.insert(vertices_.end(), quad, quad + 4);
    // Indices count from the start of the batch: the third whole quad has base 8 and gives 8, 9,
    // 10 and 8, 10, 11.
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void SdlRenderSink::clipAndAppend(const SDL_Vertex (&quad)[4]) {
    // Four passes can add at most one vertex each to the quad.
    ClipVertex a[8], b[8];
    for (int i = 0; i < 4; ++i) a[i] = toClip(quad[i]);
    const float lo = -kGuardBand, rx = outW_ + kGuardBand, by = outH_ + kGuardBand;
    int n = 4;
    // The passes swap the two buffers, so after the fourth the result is back in a.
    n = clipPass(a, n, b, [lo](const ClipVertex& v) { return v.x - lo; });
    n = clipPass(b, n, a, [rx](const ClipVertex& v) { return rx - v.x; });
    n = clipPass(a, n, b, [lo](const ClipVertex& v) { return v.y - lo; });
    n = clipPass(b, n, a, [by](const ClipVertex& v) { return by - v.y; });
    // The bounding box reached the output but the quad itself may miss the band, leaving nothing
    // to fill.
    if (n < 3) return;
    // A fan round the centre: SDL's software renderer takes two triangles that
    // form an upright rectangle for a copy with a whole-texel source, which
    // draws a clipped piece spanning less than a texel in plain white.
    ClipVertex centre{0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < n; ++i) {
        const ClipVertex& v = a[i];
        centre = {centre.x + v.x, centre.y + v.y, centre.u + v.u, centre.v + v.v,
                  centre.r + v.r, centre.g + v.g, centre.b + v.b, centre.a + v.a};
    }
    const float k = 1.0f / float(n);
    centre = {centre.x * k, centre.y * k, centre.u * k, centre.v * k,
              centre.r * k, centre.g * k, centre.b * k, centre.a * k};
    int base = int(vertices_.size());
    vertices_.push_back(fromClip(centre));
    for (int i = 0; i < n; ++i) vertices_.push_back(fromClip(a[i]));
    for (int i = 0; i < n; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + 1 + i);
        // The remainder closes the fan: with n = 4 the last triangle is base, base + 4, base + 1.
        indices_.push_back(base + 1 + (i + 1) % n);
    }
}

void renderStage(SDL_Renderer* renderer, const ek::Stage& stage, SdlRenderSink& sink) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    ek::Point s =
        designToViewportScale(float(w), float(h), stage.stageWidth(), stage.stageHeight());
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    Viewport v = landscapeViewport(float(w), float(h));
    sink.begin(int(v.width), int(v.height), s.x, s.y);
    stage.render(sink, ek::Matrix::identity(), 1.0f);
    // The last batch has no texture change after it to send it. Presenting is left to the caller.
    sink.flush();
}

}  // namespace emberkin::platform
