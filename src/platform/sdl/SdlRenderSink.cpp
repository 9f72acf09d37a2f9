#include "platform/sdl/SdlRenderSink.h"

#include <algorithm>
#include <cmath>

#include "engine/Stage.h"
#include "platform/sdl/DisplayMapping.h"
#include "platform/sdl/SdlTexture.h"

namespace emberkin::platform {

namespace {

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
        if ((dp >= 0) != (dq >= 0)) out[k++] = lerp(p, q, dp / (dp - dq));
    }
    return k;
}

// SDL's software renderer draws an upright rectangle as a copy of the texels
// (int)(u * width) onwards: a u that lands a hair below its texel edge (53 /
// 100 * 100 gives 52.999996) takes one texel column too many, and the copy
// becomes a scaled one that resamples the whole frame. Coordinates meant to
// lie on a texel edge are moved onto it, as SDL computes it.
void snapToTexels(SDL_Vertex (&quad)[4], int width, int height) {
    auto snap = [](float& t, int size) {
        const float n = float(size), p = t * n, edge = std::round(p);
        if (p >= edge || edge - p > 1.0f / 64) return;
        float s = edge / n;
        while (s * n < edge) s = std::nextafter(s, 2.0f);
        t = s;
    };
    for (SDL_Vertex& v : quad) {
        snap(v.tex_coord.x, width);
        snap(v.tex_coord.y, height);
    }
}

}  // namespace

SdlRenderSink::SdlRenderSink(SDL_Renderer* renderer, SDL_Surface* softwareTarget)
    : renderer_(renderer), ownTarget_(softwareTarget) {
    vertices_.reserve(4096);
    indices_.reserve(6144);
    SDL_RendererInfo info;
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlRenderSink::begin(int outputWidth, int outputHeight, float scaleX, float scaleY) {
    outW_ = float(outputWidth);
    outH_ = float(outputHeight);
    sx_ = scaleX;
    sy_ = scaleY;
    drawCalls_ = 0;
    currentData_ = nullptr;
    currentSdl_ = nullptr;
    current_ = nullptr;
    vertices_.clear();
    indices_.clear();
    target_ = nullptr;
    intoTexture_ = software_ && SDL_GetRenderTarget(renderer_);
    if (!software_ || intoTexture_) return;
    float rx = 1, ry = 1;
    SDL_RenderGetScale(renderer_, &rx, &ry);
    if (rx != 1 || ry != 1 || SDL_RenderIsClipEnabled(renderer_)) return;
    SDL_Rect view;
    SDL_RenderGetViewport(renderer_, &view);
    if (view.x != 0 || view.y != 0) return;
    SDL_Surface* s = ownTarget_;
    if (!s)
        if (SDL_Window* w = SDL_RenderGetWindow(renderer_)) s = SDL_GetWindowSurface(w);
    if (s && s->format->BytesPerPixel == 4 && s->format->Rloss == 0 && s->format->Gloss == 0 &&
        s->format->Bloss == 0)
        target_ = s;
}

void SdlRenderSink::flush() {
    if (current_ && !indices_.empty()) {
        // The mode is taken when the call is queued, so one texture can be
        // drawn both ways within a frame.
        SDL_SetTextureBlendMode(current_, currentMode_);
        SDL_RenderGeometry(renderer_, current_, vertices_.data(), int(vertices_.size()),
                           indices_.data(), int(indices_.size()));
        ++drawCalls_;
    }
    vertices_.clear();
    indices_.clear();
}

void SdlRenderSink::use(SDL_Texture* texture, SDL_BlendMode mode) {
    if (texture == current_ && mode == currentMode_) return;
    flush();
    current_ = texture;
    currentMode_ = mode;
}

bool SdlRenderSink::fillSolid(float left, float top, float right, float bottom, std::uint32_t argb,
                              Uint8 vertexAlpha) {
    if (!target_) return false;
    // The pixels SDL's copy of the same rectangle covers: origin and size
    // truncated, clipped to the output.
    int x0 = int(left), y0 = int(top);
    int x1 = x0 + int(right - left), y1 = y0 + int(bottom - top);
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min({x1, target_->w, int(outW_)}), y1 = std::min({y1, target_->h, int(outH_)});
    const int sa = int(argb >> 24);
    // What SDL's blitters do: a texture's own alpha alone goes through its
    // per-pixel blender, an alpha-modulated one through the generic blender,
    // which premultiplies first.
    int a = sa, k[3];
    const int src[3] = {int(argb >> 16) & 255, int(argb >> 8) & 255, int(argb) & 255};
    if (vertexAlpha == 255) {
        if (a == 0) return true;
        for (int c = 0; c < 3; ++c) k[c] = a == 255 ? src[c] : (src[c] * a) >> 8;
    } else {
        a = sa * vertexAlpha / 255;
        if (a == 0) return true;  // a faded-out layer leaves every pixel as it is
        for (int c = 0; c < 3; ++c) k[c] = a < 255 ? src[c] * a / 255 : src[c];
    }
    // What is kept of each destination channel d: d * m >> 8 for the
    // per-pixel blender (0 when opaque), m * d / 255 for the generic one.
    const Uint32 m = Uint32(255 - a);
    const bool generic = vertexAlpha != 255;
    if (x0 >= x1 || y0 >= y1) return true;
    // Everything queued before goes first.
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(target_) && SDL_LockSurface(target_) != 0) return false;
    const SDL_PixelFormat* f = target_->format;
    const int shift[3] = {f->Rshift, f->Gshift, f->Bshift};
    const Uint32 keep = ~(f->Rmask | f->Gmask | f->Bmask);
    auto rowAt = [this](int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(target_->pixels) +
                                         std::size_t(y) * target_->pitch);
    };
    const int lanes = (1 << shift[0]) | (1 << shift[1]) | (1 << shift[2]);
    if (lanes == ((1 << 0) | (1 << 8) | (1 << 16))) {
        // Channels in the low three bytes: two of them are worked on at once,
        // 16 bits apart, which gives exactly the per-channel results (no
        // product reaches the next lane) at a fraction of the cost of a
        // full-window blend through SDL.
        const Uint32 kAll =
            Uint32(k[0]) << shift[0] | Uint32(k[1]) << shift[1] | Uint32(k[2]) << shift[2];
        auto fill = [&](auto keptOf) {
            for (int y = y0; y < y1; ++y) {
                Uint32* row = rowAt(y);
                for (int x = x0; x < x1; ++x) {
                    const Uint32 d = row[x];
                    row[x] = (d & keep) | (kAll + keptOf(d));
                }
            }
        };
        if (generic) {
            // x / 255 == (x + 1 + (x >> 8)) >> 8 for every x up to 255 * 255.
            fill([m](Uint32 d) {
                Uint32 rb = (d & 0x00FF00FFu) * m, g = ((d >> 8) & 0xFFu) * m;
                rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
                g = (g + 1 + (g >> 8)) >> 8;
                return rb | g << 8;
            });
        } else {
            fill([m](Uint32 d) {
                return (((d & 0x00FF00FFu) * m >> 8) & 0x00FF00FFu) |
                       ((((d >> 8) & 0xFFu) * m >> 8) << 8);
            });
        }
    } else {
        int table[256];
        for (int d = 0; d < 256; ++d) table[d] = generic ? int(m) * d / 255 : (d * int(m)) >> 8;
        for (int y = y0; y < y1; ++y) {
            Uint32* row = rowAt(y);
            for (int x = x0; x < x1; ++x) {
                Uint32 d = row[x];
                row[x] = (d & keep) | Uint32(k[0] + table[(d >> shift[0]) & 255]) << shift[0] |
                         Uint32(k[1] + table[(d >> shift[1]) & 255]) << shift[1] |
                         Uint32(k[2] + table[(d >> shift[2]) & 255]) << shift[2];
            }
        }
    }
    if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
    return true;
}

bool SdlRenderSink::fadeCopy(const SdlTexture& texture, SDL_FPoint uv0, SDL_FPoint uv1, float left,
                             float top, float right, float bottom, Uint8 vertexAlpha) {
    // The texels SDL's copy takes, (int)(u * width) onwards, and the pixels
    // it covers, origin and size truncated: only a copy of one texel to one
    // pixel is done here, as SDL's generic blender does it.
    const float tw = float(texture.width()), th = float(texture.height());
    const int sx = int(uv0.x * tw), sy = int(uv0.y * th);
    const int sw = int(uv1.x * tw - float(sx)), sh = int(uv1.y * th - float(sy));
    int x0 = int(left), y0 = int(top);
    if (sw <= 0 || sh <= 0 || int(right - left) != sw || int(bottom - top) != sh) return false;
    if (sx < 0 || sy < 0 || sx + sw > texture.width() || sy + sh > texture.height()) return false;
    const SDL_PixelFormat* f = target_->format;
    if (f->Amask != 0 || f->Rshift != 16 || f->Gshift != 8 || f->Bshift != 0) return false;
    int pitch = 0;
    const std::uint32_t* texels = texture.readPixels(&pitch);
    if (!texels) return false;
    // Clipped to the output as SDL clips a blit.
    const int x1 = std::min({x0 + sw, target_->w, int(outW_)});
    const int y1 = std::min({y0 + sh, target_->h, int(outH_)});
    const int skipX = std::max(0, -x0), skipY = std::max(0, -y0);
    x0 += skipX, y0 += skipY;
    if (x0 >= x1 || y0 >= y1) return true;
    flush();
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(target_) && SDL_LockSurface(target_) != 0) return false;
    // Two channels at once, 16 bits apart; x / 255 == (x + 1 + (x >> 8)) >> 8
    // for every x up to 255 * 255.
    auto scaled = [](std::uint32_t p, std::uint32_t k) {
        std::uint32_t rb = (p & 0x00FF00FFu) * k, g = ((p >> 8) & 0xFFu) * k;
        rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        g = (g + 1 + (g >> 8)) >> 8;
        return rb | g << 8;
    };
    const std::uint32_t mod = vertexAlpha;
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* s =
            texels + std::ptrdiff_t(sy + skipY + (y - y0)) * pitch + (sx + skipX);
        Uint32* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target_->pixels) +
                                              std::size_t(y) * target_->pitch) +
                    x0;
        const int n = x1 - x0;
        if (texture.opaque() && mod == 255) {
            // SDL's copy of an opaque picture only clears the alpha byte, a
            // pixel at a time; this loop does several at once.
            for (int i = 0; i < n; ++i) d[i] = s[i] & 0x00FFFFFFu;
        } else if (texture.opaque()) {
            // One alpha for the whole picture: the texture's 255 times the
            // vertex's, over 255.
            const std::uint32_t keep = 255 - mod;
            for (int i = 0; i < n; ++i) d[i] = scaled(s[i], mod) + scaled(d[i], keep);
        } else {
            for (int i = 0; i < n; ++i) {
                std::uint32_t a = (s[i] >> 24) * mod;
                a = (a + 1 + (a >> 8)) >> 8;
                d[i] = (a < 255 ? scaled(s[i], a) : s[i] & 0x00FFFFFFu) + scaled(d[i], 255 - a);
            }
        }
    }
    if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
    return true;
}

bool SdlRenderSink::fillRect(float left, float top, float right, float bottom, std::uint32_t argb,
                             Uint8 vertexAlpha) {
    // Where the target is a texture (the scene of a scaled window), SDL's
    // blended fill is still far cheaper than an alpha-modulated copy of a
    // stretched texel.
    const int a = int(argb >> 24) * vertexAlpha / 255;
    if (a == 0) return true;
    const SDL_FRect r{left, top, right - left, bottom - top};
    SDL_SetRenderDrawBlendMode(renderer_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Uint8(argb >> 16), Uint8(argb >> 8), Uint8(argb), Uint8(a));
    return SDL_RenderFillRectF(renderer_, &r) == 0;
}

void SdlRenderSink::drawQuad(const ek::TextureData& texture, const ek::Vertex (&corners)[4]) {
    if (&texture != currentData_) {
        currentData_ = &texture;
        currentSdl_ = dynamic_cast<const SdlTexture*>(&texture);
    }
    const SdlTexture* sdl = currentSdl_;
    SDL_Texture* tex = sdl ? sdl->sdlTexture() : nullptr;
    if (!tex) return;
    // Corners arrive as TL, TR, BL, BR; walk them round as TL, TR, BR, BL.
    static constexpr int order[4] = {0, 1, 3, 2};
    SDL_Vertex quad[4];
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (int i = 0; i < 4; ++i) {
        const ek::Vertex& c = corners[order[i]];
        float x = c.x * sx_, y = c.y * sy_;
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        quad[i] = SDL_Vertex{{x, y}, {c.r, c.g, c.b, c.a}, {c.u, c.v}};
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    if (maxX <= 0 || maxY <= 0 || minX >= outW_ || minY >= outH_) return;  // off the output
    const ek::Vertex &tl = corners[0], &tr = corners[1], &bl = corners[2], &br = corners[3];
    const bool upright = tl.y == tr.y && bl.y == br.y && tl.x == bl.x && tr.x == br.x &&
                         tl.u == bl.u && tr.u == br.u && tl.v == tr.v && bl.v == br.v;
    const bool uniform = upright && tl.r == tr.r && tl.r == bl.r && tl.r == br.r && tl.g == tr.g &&
                         tl.g == bl.g && tl.g == br.g && tl.b == tr.b && tl.b == bl.b &&
                         tl.b == br.b && tl.a == tr.a && tl.a == bl.a && tl.a == br.a;
    const bool fullAlpha = tl.a == 255 && tr.a == 255 && bl.a == 255 && br.a == 255;
    if (tl.a == 0 && tr.a == 0 && bl.a == 0 && br.a == 0) return;  // blends to nothing
    if (software_ && uniform && sdl->solidColor() && tl.r == 255 && tl.g == 255 && tl.b == 255 &&
        (target_ || intoTexture_)) {
        flush();
        if (target_ ? fillSolid(minX, minY, maxX, maxY, *sdl->solidColor(), tl.a)
                    : fillRect(minX, minY, maxX, maxY, *sdl->solidColor(), tl.a))
            return;
    }
    if (software_ && uniform) snapToTexels(quad, sdl->width(), sdl->height());
    const bool flipX = (tr.x - tl.x) * (tr.u - tl.u) < 0;
    const bool flipY = (bl.y - tl.y) * (bl.v - tl.v) < 0;
    if (software_ && target_ && uniform && (!fullAlpha || sdl->opaque()) && !flipX && !flipY &&
        tl.r == 255 && tl.g == 255 && tl.b == 255 && !sdl->solidColor() &&
        fadeCopy(*sdl, quad[0].tex_coord, quad[2].tex_coord, minX, minY, maxX, maxY, tl.a))
        return;
    if (software_ && upright && (flipX || flipY) && !sdl->solidColor()) {
        const float w = float(sdl->width()), h = float(sdl->height());
        SDL_Rect area;
        area.x = int(std::lround(std::min(tl.u, tr.u) * w));
        area.y = int(std::lround(std::min(tl.v, bl.v) * h));
        area.w = int(std::lround(std::max(tl.u, tr.u) * w)) - area.x;
        area.h = int(std::lround(std::max(tl.v, bl.v) * h)) - area.y;
        if (area.w > 0 && area.h > 0)
            if (SDL_Texture* mirror =
                    const_cast<SdlTexture*>(sdl)->mirroredCopy(renderer_, area, flipX, flipY)) {
                for (SDL_Vertex& v : quad) {
                    // SDL refuses the whole batch for a coordinate a hair
                    // beyond 1.
                    float u =
                        std::clamp((v.tex_coord.x * w - float(area.x)) / float(area.w), 0.f, 1.f);
                    float t =
                        std::clamp((v.tex_coord.y * h - float(area.y)) / float(area.h), 0.f, 1.f);
                    v.tex_coord.x = flipX ? 1 - u : u;
                    v.tex_coord.y = flipY ? 1 - t : t;
                }
                // A mirrored quad's corners run right to left (or bottom to
                // top); SDL only takes its copy path for a rectangle whose
                // first corner is the top left one, so walk it round again
                // from there.
                if (quad[1].position.x < quad[0].position.x)
                    std::swap(quad[0], quad[1]), std::swap(quad[2], quad[3]);
                if (quad[3].position.y < quad[0].position.y)
                    std::swap(quad[0], quad[3]), std::swap(quad[1], quad[2]);
                tex = mirror;
            }
    }
    use(tex, sdl->opaque() && fullAlpha ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    bool inGuard = minX >= -kGuardBand && minY >= -kGuardBand && maxX <= outW_ + kGuardBand &&
                   maxY <= outH_ + kGuardBand;
    if (!inGuard) {
        clipAndAppend(quad);
        return;
    }
    int base = int(vertices_.size());
    vertices_.insert(vertices_.end(), quad, quad + 4);
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void SdlRenderSink::clipAndAppend(const SDL_Vertex (&quad)[4]) {
    // Four passes can add at most one vertex each to the quad.
    ClipVertex a[8], b[8];
    for (int i = 0; i < 4; ++i) a[i] = toClip(quad[i]);
    const float lo = -kGuardBand, rx = outW_ + kGuardBand, by = outH_ + kGuardBand;
    int n = 4;
    n = clipPass(a, n, b, [lo](const ClipVertex& v) { return v.x - lo; });
    n = clipPass(b, n, a, [rx](const ClipVertex& v) { return rx - v.x; });
    n = clipPass(a, n, b, [lo](const ClipVertex& v) { return v.y - lo; });
    n = clipPass(b, n, a, [by](const ClipVertex& v) { return by - v.y; });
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
        indices_.push_back(base + 1 + (i + 1) % n);
    }
}

bool SceneStretch::run(SDL_Renderer* renderer, int sceneWidth, int sceneHeight, Uint32 format,
                       const PixelRect& out) {
    if (sceneWidth <= 0 || sceneHeight <= 0 || !out.pixels) return false;
    const bool blocks =
        upscaleWay(sceneWidth, sceneHeight, out.width, out.height) != UpscaleWay::Bilinear;
    // An even band: one and a half times the size works on pairs of rows.
    const int band = blocks ? 16 : sceneHeight;
    band_.resize(std::size_t(sceneWidth) * std::size_t(band));
    for (int y = 0; y < sceneHeight; y += band) {
        const SDL_Rect rows{0, y, sceneWidth, std::min(band, sceneHeight - y)};
        if (SDL_RenderReadPixels(renderer, &rows, format, band_.data(), sceneWidth * 4) != 0)
            return false;
        const int top = y * out.height / sceneHeight;
        const int bottom = (y + rows.h) * out.height / sceneHeight;
        upscaler_.run(
            {band_.data(), sceneWidth, rows.h, sceneWidth},
            {out.pixels + std::ptrdiff_t(top) * out.pitch, out.width, bottom - top, out.pitch});
    }
    return true;
}

void renderStage(SDL_Renderer* renderer, const ek::Stage& stage, SdlRenderSink& sink) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    renderStage(renderer, stage, sink, w, h);
}

void renderStage(SDL_Renderer* renderer, const ek::Stage& stage, SdlRenderSink& sink, int w,
                 int h) {
    ek::Point s =
        designToViewportScale(float(w), float(h), stage.stageWidth(), stage.stageHeight());
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    Viewport v = landscapeViewport(float(w), float(h));
    sink.begin(int(v.width), int(v.height), s.x, s.y);
    stage.render(sink, ek::Matrix::identity(), 1.0f);
    sink.flush();
}

}  // namespace emberkin::platform
