#pragma once
// A texture on an SDL renderer. It may keep a CPU copy of its pixels so that
// it can be made again when the graphics device is lost.
//
// What the software renderer needs to take its fast paths is learnt once, when
// the pixels arrive: whether every pixel is opaque (drawn without blending),
// and whether the picture is a single colour (held as a tiny texture and drawn
// as a coloured rectangle). Mirrored frames are drawn upright from mirrored
// copies made on first use, since SDL draws mirrored quads through its slow
// triangle rasteriser.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/PixelImage.h"
#include "engine/Texture.h"

namespace emberkin::platform {

// What a picture's pixels allow the renderer to skip.
struct PixelTraits {
    bool opaque = false;                 // every pixel has alpha 255
    std::optional<std::uint32_t> solid;  // the one ARGB colour of every pixel
};
PixelTraits analysePixels(const ek::PixelImage& pixels);

class SdlTexture : public ek::TextureData {
  public:
    // width x height is the picture's size; a single-colour picture's SDL
    // texture may be smaller (see PixelTraits::solid).
    SdlTexture(SDL_Texture* texture, int width, int height, std::optional<ek::PixelImage> kept,
               PixelTraits traits = {});
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    SDL_Texture* sdlTexture() const { return texture_; }
    void dispose() override;
    std::size_t byteSize() const override;

    bool opaque() const { return traits_.opaque; }
    const std::optional<std::uint32_t>& solidColor() const { return traits_.solid; }

    // The pixels x, y, w, h of this texture mirrored (horizontally, vertically
    // or both) in a texture of their own, made on first use with the renderer
    // and kept until the texture goes; nullptr if it cannot be made.
    SDL_Texture* mirroredCopy(SDL_Renderer* renderer, const SDL_Rect& area, bool flipX, bool flipY);

    // Destroys the SDL texture (the renderer is going away, or was reset).
    void releaseDeviceTexture();
    // Makes the SDL texture again from the kept pixels; false without them.
    bool recreate(SDL_Renderer* renderer);

    // An SDL texture holding the pixels, with the blending and filtering every
    // texture of the game uses; nullptr on failure.
    static SDL_Texture* upload(SDL_Renderer* renderer, const ek::PixelImage& pixels);

  private:
    struct Mirror {
        SDL_Rect area;
        bool flipX, flipY;
        SDL_Texture* texture;
    };
    void releaseMirrors();
    SDL_Texture* texture_;
    std::optional<ek::PixelImage> kept_;
    PixelTraits traits_;
    std::vector<Mirror> mirrors_;
};

}  // namespace emberkin::platform
