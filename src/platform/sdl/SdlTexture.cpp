#include "platform/sdl/SdlTexture.h"

#include <algorithm>

namespace emberkin::platform {

PixelTraits analysePixels(const ek::PixelImage& pixels) {
    return analysePixels(pixels.pixels().data(), pixels.width(), pixels.height(),
                         std::size_t(pixels.width()));
}

PixelTraits analysePixels(const std::uint32_t* pixels, int width, int height, std::size_t pitch) {
    PixelTraits traits;
    if (!pixels || width <= 0 || height <= 0) return traits;
    const std::uint32_t first = pixels[0];
    std::uint32_t allAlpha = 0xFF000000u;
    std::uint32_t differs = 0;
    // Rows without gaps between them are scanned as one.
    const std::size_t w = std::size_t(width);
    const std::size_t run = pitch == w ? w * std::size_t(height) : w;
    const std::size_t runs = pitch == w ? 1 : std::size_t(height);
    // In blocks without a branch inside, which the compiler turns into vector
    // code: a full-window background is scanned to its end.
    constexpr std::size_t kBlock = 1024;
    for (std::size_t r = 0; r < runs; ++r) {
        const std::uint32_t* px = pixels + r * pitch;
        for (std::size_t at = 0; at < run; at += kBlock) {
            const std::size_t end = std::min(run, at + kBlock);
            for (std::size_t i = at; i < end; ++i) {
                allAlpha &= px[i];
                differs |= px[i] ^ first;
            }
            if (differs != 0 && (allAlpha & 0xFF000000u) != 0xFF000000u) {
                r = runs;
                break;
            }
        }
    }
    traits.opaque = (allAlpha & 0xFF000000u) == 0xFF000000u;
    if (differs == 0) traits.solid = first;
    return traits;
}

SdlTexture::SdlTexture(SDL_Texture* texture, int width, int height, PixelTraits traits)
    : ek::TextureData(width, height), texture_(texture), traits_(traits) {}

SdlTexture::~SdlTexture() {
    releaseDeviceTexture();
}

void SdlTexture::dispose() {
    releaseDeviceTexture();
    ek::TextureData::dispose();
}

std::size_t SdlTexture::byteSize() const {
    std::size_t total = 0;
    int w = 0, h = 0;
    if (texture_ && SDL_QueryTexture(texture_, nullptr, nullptr, &w, &h) == 0)
        total += std::size_t(w) * std::size_t(h) * 4;
    else if (!texture_ && !disposed())
        total += ek::TextureData::byteSize();
    for (const Mirror& m : mirrors_) total += std::size_t(m.area.w) * std::size_t(m.area.h) * 4;
    return total;
}

void SdlTexture::releaseMirrors() {
    for (Mirror& m : mirrors_)
        if (m.texture) SDL_DestroyTexture(m.texture);
    mirrors_.clear();
}

void SdlTexture::releaseDeviceTexture() {
    releaseMirrors();
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
}

bool SdlTexture::restore(SDL_Renderer* renderer, const ek::PixelImage& pixels) {
    releaseDeviceTexture();
    if (disposed() || pixels.width() != width() || pixels.height() != height()) return false;
    traits_ = analysePixels(pixels);
    texture_ = uploadFor(renderer, pixels, traits_);
    return texture_ != nullptr;
}

SDL_Texture* SdlTexture::mirroredCopy(SDL_Renderer* renderer, const SDL_Rect& area, bool flipX,
                                      bool flipY) {
    for (const Mirror& m : mirrors_)
        if (m.flipX == flipX && m.flipY == flipY && SDL_RectEquals(&m.area, &area))
            return m.texture;
    if (!texture_ || !renderer || area.w <= 0 || area.h <= 0) return nullptr;
    // The pixels are read back through a render target (no CPU copy is kept)
    // and mirrored here: whole pixels, alpha unchanged.
    std::optional<ek::PixelImage> pixels;
    if (SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                SDL_TEXTUREACCESS_TARGET, area.w, area.h)) {
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(texture_, &mode);
        // SDL draws an upright quad as a copy with the quad's colour left on
        // the texture as its colour and alpha modulation: the last fade drawn
        // from this texture must not tint (or blank) the copy.
        Uint8 r = 255, g = 255, b = 255, a = 255;
        SDL_GetTextureColorMod(texture_, &r, &g, &b);
        SDL_GetTextureAlphaMod(texture_, &a);
        if (SDL_SetRenderTarget(renderer, target) == 0) {
            SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(texture_, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture_, 255);
            pixels.emplace(area.w, area.h);
            if (SDL_RenderCopy(renderer, texture_, &area, nullptr) != 0 ||
                SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                     pixels->pixels().data(), area.w * 4) != 0)
                pixels.reset();
            SDL_SetTextureBlendMode(texture_, mode);
            SDL_SetTextureColorMod(texture_, r, g, b);
            SDL_SetTextureAlphaMod(texture_, a);
        }
        SDL_SetRenderTarget(renderer, previous);
        SDL_DestroyTexture(target);
    }
    SDL_Texture* copy = nullptr;
    if (pixels) {
        auto px = pixels->pixels();
        const std::size_t w = std::size_t(area.w), h = std::size_t(area.h);
        if (flipX)
            for (std::size_t y = 0; y < h; ++y)
                std::reverse(px.begin() + y * w, px.begin() + (y + 1) * w);
        if (flipY)
            for (std::size_t y = 0; y < h / 2; ++y)
                std::swap_ranges(px.begin() + y * w, px.begin() + (y + 1) * w,
                                 px.begin() + (h - 1 - y) * w);
        copy = upload(renderer, *pixels);
    }
    // A failure is remembered too, so that it is not retried every frame.
    mirrors_.push_back(Mirror{area, flipX, flipY, copy});
    return copy;
}

SDL_Texture* SdlTexture::uploadFor(SDL_Renderer* renderer, const ek::PixelImage& pixels,
                                   const PixelTraits& traits) {
    if (!traits.solid) return upload(renderer, pixels);
    return upload(renderer, ek::PixelImage(1, 1, *traits.solid));
}

bool SdlTexture::keepsPixels(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SDL_Texture* SdlTexture::create(SDL_Renderer* renderer, int width, int height) {
    if (!renderer || width <= 0 || height <= 0) return nullptr;
    // ek::PixelImage holds 0xAARRGGBB words, which is SDL's ARGB8888. The
    // software renderer keeps a streaming texture's pixels where a lock finds
    // them, with nothing more kept or copied: its own drawing loops can read
    // them (readPixels). Elsewhere a streaming texture keeps a CPU copy.
    SDL_Texture* t = SDL_CreateTexture(
        renderer, SDL_PIXELFORMAT_ARGB8888,
        keepsPixels(renderer) ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width,
        height);
    if (!t) return nullptr;
    // Vertex alpha only blends on BLEND textures, and SDL_CreateTexture ones
    // start without it.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

SDL_Texture* SdlTexture::upload(SDL_Renderer* renderer, const ek::PixelImage& pixels) {
    SDL_Texture* t = create(renderer, pixels.width(), pixels.height());
    if (t && SDL_UpdateTexture(t, nullptr, pixels.pixels().data(), pixels.width() * 4) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    return t;
}

const std::uint32_t* SdlTexture::readPixels(int* pitchPixels) const {
    if (!texture_) return nullptr;
    int access = 0, w = 0;
    Uint32 format = 0;
    if (SDL_QueryTexture(texture_, &format, &access, &w, nullptr) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || format != SDL_PIXELFORMAT_ARGB8888)
        return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return nullptr;
    // The software renderer's lock hands out the texture's own surface and
    // its unlock writes nothing back, so the pixels stay where they are.
    SDL_UnlockTexture(texture_);
    if (!pixels || pitch < w * 4 || pitch % 4 != 0) return nullptr;
    *pitchPixels = pitch / 4;
    return static_cast<const std::uint32_t*>(pixels);
}

}  // namespace emberkin::platform
