#pragma once
// A texture on an SDL renderer. No CPU copy of its pixels is kept: when the
// graphics device is lost, whoever made the texture decodes its pixels again
// and restores this same texture with them (restore()), so that every image
// showing it draws again.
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
// The same for `height` rows of `width` ARGB words, `pitch` words apart.
PixelTraits analysePixels(const std::uint32_t* pixels, int width, int height, std::size_t pitch);

class SdlTexture : public ek::TextureData {
  public:
    // width x height is the picture's size; a single-colour picture's SDL
    // texture may be smaller (see PixelTraits::solid).
    SdlTexture(SDL_Texture* texture, int width, int height, PixelTraits traits = {});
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

    // On the software renderer, the texture's own ARGB8888 pixels, rows
    // *pitchPixels apart, valid until the texture changes or goes; nullptr
    // where they cannot be read (another renderer, a single-colour texture
    // counts as its one texel).
    const std::uint32_t* readPixels(int* pitchPixels) const;

    // Destroys the SDL texture (the renderer is going away, or was reset).
    void releaseDeviceTexture();
    // Makes the SDL texture again from the picture's pixels, decoded anew
    // after the device lost it; false if they do not fit or cannot be uploaded.
    bool restore(SDL_Renderer* renderer, const ek::PixelImage& pixels);
    // Whether the device holds the pixels (false after a loss until restored).
    bool onDevice() const { return texture_ != nullptr; }

    // An SDL texture holding the pixels, with the blending and filtering every
    // texture of the game uses; nullptr on failure.
    static SDL_Texture* upload(SDL_Renderer* renderer, const ek::PixelImage& pixels);
    // The same without pixels yet: on the software renderer their memory is
    // the texture's own, for a lock to hand out (writable, see readPixels).
    static SDL_Texture* create(SDL_Renderer* renderer, int width, int height);
    // Whether textures made by create() on `renderer` keep their pixels where
    // the CPU can write them (the software renderer).
    static bool keepsPixels(SDL_Renderer* renderer);
    // The texture that stands for `pixels` on the device: one texel for a
    // picture of one colour (see PixelTraits::solid), else the whole picture.
    static SDL_Texture* uploadFor(SDL_Renderer* renderer, const ek::PixelImage& pixels,
                                  const PixelTraits& traits);

  private:
    struct Mirror {
        SDL_Rect area;
        bool flipX, flipY;
        SDL_Texture* texture;
    };
    void releaseMirrors();
    SDL_Texture* texture_;
    PixelTraits traits_;
    std::vector<Mirror> mirrors_;
};

}  // namespace emberkin::platform
