/*
 * Ties an SDL texture to its engine texture. Releasing clears the handle, so dispose(), a device
 * reset and the destructor can follow one another without destroying it twice. Kept pixels survive
 * a release but not dispose(), after which recreate() fails.
 */
#include "platform/SdlTexture.h"

namespace emberkin::platform {

SdlTexture::SdlTexture(SDL_Texture* texture, int width, int height,
                       std::optional<ek::PixelImage> kept)
    : ek::TextureData(width, height), texture_(texture), kept_(std::move(kept)) {}

SdlTexture::~SdlTexture() {
    releaseDeviceTexture();
}

void SdlTexture::dispose() {
    releaseDeviceTexture();
    kept_.reset();
    ek::TextureData::dispose();
}

void SdlTexture::releaseDeviceTexture() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
}

bool SdlTexture::recreate(SDL_Renderer* renderer) {
    // The old handle goes first, so a failed upload leaves no texture rather than a stale one.
    releaseDeviceTexture();
    if (disposed() || !kept_) return false;
    texture_ = upload(renderer, *kept_);
    return texture_ != nullptr;
}

SDL_Texture* SdlTexture::upload(SDL_Renderer* renderer, const ek::PixelImage& pixels) {
    if (!renderer || pixels.isEmpty()) return nullptr;
    // ek::PixelImage holds 0xAARRGGBB words, which is SDL's ARGB8888.
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                       pixels.width(), pixels.height());
    if (!t) return nullptr;
    // The pitch is in bytes, with rows packed at 4 bytes a pixel: 320 pixels make 1280.
    if (SDL_UpdateTexture(t, nullptr, pixels.pixels().data(), pixels.width() * 4) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    // Vertex alpha only blends on BLEND textures, and SDL_CreateTexture ones
    // start without it.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

}  // namespace emberkin::platform
