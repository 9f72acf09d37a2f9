/*
 * Runs the game's services without a window: an SDL software renderer draws into a surface in
 * memory, and the runtime's service table points at the members here between install() and
 * uninstall(). step() advances virtual time without drawing; draw() paints the stage as it stands,
 * and shot() draws and then saves the surface. A failed setup leaves renderer_ null and the reason
 * in error_, which draw() and shot() check for.
 */
#include "platform/HeadlessPlatform.h"

#include <SDL_image.h>

namespace emberkin::platform {

HeadlessPlatform::HeadlessPlatform(ek::Runtime& runtime, std::filesystem::path mediaFolder,
                                   ek::StoreProvider* stores)
    : runtime_(runtime),
      stores_(stores),
      audio_(runtime),
      system_(runtime.trace()),
      adverts_(runtime.trace()),
      files_(std::move(mediaFolder)) {
    // Whatever else in the process starts SDL gets no window and no sound.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // The software renderer needs no video driver; having one is only tidier.
    video_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, kShotWidth, kShotHeight, 32, SDL_PIXELFORMAT_RGB888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // Also reached when the surface failed, since the renderer is then never tried; SDL_GetError()
    // names whichever call failed.
    if (!renderer_) {
        error_ = std::string("cannot make the software renderer: ") + SDL_GetError();
        return;
    }
    // The software renderer is never reset: no CPU copies needed.
    graphics_ = std::make_unique<SdlGraphicsService>(renderer_, false);
    sink_ = std::make_unique<SdlRenderSink>(renderer_, surface_);
}

HeadlessPlatform::~HeadlessPlatform() {
    uninstall();
    graphics_.reset();  // destroys the SDL textures while the renderer lives
    sink_.reset();
    // The renderer draws into the surface, so it must go first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void HeadlessPlatform::install() {
    auto& s = runtime_.services;
    s.audio = &audio_;
    s.system = &system_;
    s.adverts = &adverts_;
    s.stores = stores_;
    s.graphics = graphics_.get();
    s.files = &files_;
}

void HeadlessPlatform::uninstall() {
    auto& s = runtime_.services;
    // A slot is cleared only while it still points here, so services installed later by someone
    // else stay, and a second call from the destructor changes nothing.
    if (s.audio == &audio_) s.audio = nullptr;
    if (s.system == &system_) s.system = nullptr;
    if (s.adverts == &adverts_) s.adverts = nullptr;
    if (s.stores == stores_) s.stores = nullptr;
    if (graphics_ && s.graphics == graphics_.get()) s.graphics = nullptr;
    if (s.files == &files_) s.files = nullptr;
}

void HeadlessPlatform::step() {
    runtime_.stepVirtualFrame();
    audio_.poll();
}

void HeadlessPlatform::draw() {
    if (!renderer_) return;
    renderStage(renderer_, runtime_.stage(), *sink_);
    // Carries out the drawing SDL has queued, so that shot() reads finished pixels from the
    // surface.
    SDL_RenderPresent(renderer_);
}

bool HeadlessPlatform::shot(const std::string& pngPath, std::string* error) {
    if (!renderer_) {
        if (error) *error = error_;
        return false;
    }
    draw();
    if (IMG_SavePNG(surface_, pngPath.c_str()) != 0) {
        if (error) *error = "cannot write \"" + pngPath + "\": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace emberkin::platform
