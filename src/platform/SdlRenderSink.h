#pragma once
// Draws the display tree's quads with SDL_RenderGeometry. Consecutive quads of
// one texture go out in a single call; design space is scaled to the output.
//
// Geometry far outside the output is culled, and a quad that reaches far out
// while still partly visible is clipped first: SDL 2.26 drops triangles that
// reach about 8000 px off-screen.
#include <SDL.h>

#include <vector>

#include "engine/Render.h"

namespace ek {
class Stage;
}

namespace emberkin::platform {

class SdlRenderSink : public ek::RenderSink {
  public:
    // How far outside the output clipped geometry may still reach, in pixels.
    static constexpr float kGuardBand = 1024;

    explicit SdlRenderSink(SDL_Renderer* renderer);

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
    SDL_Renderer* renderer_;
    const ek::TextureData* currentData_ = nullptr;
    SDL_Texture* current_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    float outW_ = 0, outH_ = 0, sx_ = 1, sy_ = 1;
    int drawCalls_ = 0;
};

// Clears the renderer's output to black and draws the stage, with the design
// space stretched over the landscape viewport of the output.
void renderStage(SDL_Renderer* renderer, const ek::Stage& stage, SdlRenderSink& sink);

}  // namespace emberkin::platform
