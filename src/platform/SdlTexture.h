#pragma once
// A texture on an SDL renderer. It may keep a CPU copy of its pixels so that
// it can be made again when the graphics device is lost.
#include <SDL.h>

#include <optional>

#include "engine/PixelImage.h"
#include "engine/Texture.h"

namespace emberkin::platform {

class SdlTexture : public ek::TextureData {
  public:
    SdlTexture(SDL_Texture* texture, int width, int height, std::optional<ek::PixelImage> kept);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    SDL_Texture* sdlTexture() const { return texture_; }
    void dispose() override;

    // Destroys the SDL texture (the renderer is going away, or was reset).
    void releaseDeviceTexture();
    // Makes the SDL texture again from the kept pixels; false without them.
    bool recreate(SDL_Renderer* renderer);

    // An SDL texture holding the pixels, with the blending and filtering every
    // texture of the game uses; nullptr on failure.
    static SDL_Texture* upload(SDL_Renderer* renderer, const ek::PixelImage& pixels);

  private:
    SDL_Texture* texture_;
    std::optional<ek::PixelImage> kept_;
};

}  // namespace emberkin::platform
