#pragma once
// Draws the display tree's quads with SDL_RenderGeometry. Consecutive quads of
// one texture and blend mode go out in a single call; design space is scaled
// to the output.
//
// On the software renderer, whose costs differ by path (see SdlTexture.h):
// opaque textures drawn at full alpha go without blending, mirrored upright
// quads are drawn from a mirrored copy, and an upright single-colour picture
// is blended straight into the target surface with the same arithmetic as
// SDL's own blitters, as is an upright picture faded by its vertex alpha and
// drawn one texel to one pixel, and an opaque one copied so at full alpha.
//
// Geometry far outside the output is culled, and a quad that reaches far out
// while still partly visible is clipped first: SDL 2.26 drops triangles that
// reach about 8000 px off-screen.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/Render.h"
#include "platform/sdl/Upscale.h"

namespace ek {
class Stage;
}

namespace emberkin::platform {

class SdlTexture;

class SdlRenderSink : public ek::RenderSink {
  public:
    // How far outside the output clipped geometry may still reach, in pixels.
    static constexpr float kGuardBand = 1024;

    // softwareTarget: the surface a software renderer draws into, when the
    // caller made it (SDL_CreateSoftwareRenderer); a software renderer of a
    // window draws into the window's surface, which is found by itself.
    explicit SdlRenderSink(SDL_Renderer* renderer, SDL_Surface* softwareTarget = nullptr);

    // Starts a frame on an output of outputWidth x outputHeight pixels, with
    // design space scaled by (scaleX, scaleY).
    void begin(int outputWidth, int outputHeight, float scaleX, float scaleY);
    void drawQuad(const ek::TextureData& texture, const ek::Vertex (&corners)[4]) override;
    // Sends what is batched.
    void flush();

    // Geometry calls made since begin(), for tests and benchmarks.
    int drawCalls() const { return drawCalls_; }

  private:
    void clipAndAppend(const SDL_Vertex (&quad)[4]);
    void use(SDL_Texture* texture, SDL_BlendMode mode);
    // Blends one colour over a rectangle of the target; false when the target
    // cannot be written directly.
    bool fillSolid(float left, float top, float right, float bottom, std::uint32_t argb,
                   Uint8 vertexAlpha);
    // Copies the texels uv0 to uv1 of a texture one to one onto a rectangle of
    // the target, faded by the vertex alpha, with the same arithmetic as SDL's
    // blitter at a fraction of its cost; false when that cannot be done
    // exactly so (scaled, unreadable texture or target).
    bool fadeCopy(const SdlTexture& texture, SDL_FPoint uv0, SDL_FPoint uv1, float left, float top,
                  float right, float bottom, Uint8 vertexAlpha);
    // The same through the renderer, for a target that cannot be written.
    bool fillRect(float left, float top, float right, float bottom, std::uint32_t argb,
                  Uint8 vertexAlpha);
    SDL_Renderer* renderer_;
    SDL_Surface* ownTarget_ = nullptr;
    SDL_Surface* target_ = nullptr;  // this frame's directly writable output, if any
    bool software_ = false;
    bool intoTexture_ = false;  // this frame draws into a target texture
    const ek::TextureData* currentData_ = nullptr;
    const SdlTexture* currentSdl_ = nullptr;
    SDL_Texture* current_ = nullptr;
    SDL_BlendMode currentMode_ = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    float outW_ = 0, outH_ = 0, sx_ = 1, sy_ = 1;
    int drawCalls_ = 0;
};

// Stretches the scene the renderer's current target holds (sceneWidth x
// sceneHeight from its top left) onto 32-bit pixels of an SDL format, for a
// software renderer whose window surface is written directly. Where each
// block of scene rows makes rows of the output of its own, the scene is read
// back a band at a time, which stays in the cache until it is scaled; a
// bilinear filter reads it whole. False when it cannot be read.
class SceneStretch {
  public:
    bool run(SDL_Renderer* renderer, int sceneWidth, int sceneHeight, Uint32 format,
             const PixelRect& out);

  private:
    Upscaler upscaler_;
    std::vector<std::uint32_t> band_;  // kept between frames
};

// Clears the renderer's output to black and draws the stage, with the design
// space stretched over the landscape viewport of the output.
void renderStage(SDL_Renderer* renderer, const ek::Stage& stage, SdlRenderSink& sink);
// The same on an output of the given size (the renderer's current target).
void renderStage(SDL_Renderer* renderer, const ek::Stage& stage, SdlRenderSink& sink, int width,
                 int height);

}  // namespace emberkin::platform
