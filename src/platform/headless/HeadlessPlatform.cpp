#include "platform/headless/HeadlessPlatform.h"

#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace emberkin::platform {

HeadlessPlatform::HeadlessPlatform(ek::Runtime& runtime, std::filesystem::path mediaFolder,
                                   ek::StoreProvider* stores, int decodeThreads)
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
    if (!renderer_) {
        error_ = std::string("cannot make the software renderer: ") + SDL_GetError();
        return;
    }
    // The software renderer is never reset: no CPU copies needed.
    graphics_ = std::make_unique<SdlGraphicsService>(renderer_);
    sink_ = std::make_unique<SdlRenderSink>(renderer_, surface_);
    workers_ = makeDecodePool(decodeThreads);
}

HeadlessPlatform::~HeadlessPlatform() {
    uninstall();
    workers_.reset();   // waits for the decoding under way
    graphics_.reset();  // destroys the SDL textures while the renderer lives
    sink_.reset();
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
    s.workers = workers_.get();
}

void HeadlessPlatform::uninstall() {
    auto& s = runtime_.services;
    if (s.audio == &audio_) s.audio = nullptr;
    if (s.system == &system_) s.system = nullptr;
    if (s.adverts == &adverts_) s.adverts = nullptr;
    if (s.stores == stores_) s.stores = nullptr;
    if (graphics_ && s.graphics == graphics_.get()) s.graphics = nullptr;
    if (s.files == &files_) s.files = nullptr;
    if (workers_ && s.workers == workers_.get()) s.workers = nullptr;
}

void HeadlessPlatform::step() {
    runtime_.stepVirtualFrame();
    audio_.poll();
}

void HeadlessPlatform::draw() {
    if (!renderer_) return;
    renderStage(renderer_, runtime_.stage(), *sink_);
    SDL_RenderPresent(renderer_);
}

bool HeadlessPlatform::shot(const std::string& pngPath, std::string* error) {
    if (!renderer_) {
        if (error) *error = error_;
        return false;
    }
    draw();
    // Through our own FILE, so that a write that fails only when the buffer
    // is flushed (a full disk) is seen too.
    const std::string quoted = "\"" + pngPath + "\"";
    std::FILE* f = std::fopen(pngPath.c_str(), "wb");
    if (!f) {
        if (error) *error = "cannot write the screenshot " + quoted + ": " + std::strerror(errno);
        return false;
    }
    SDL_RWops* rw = SDL_RWFromFP(f, SDL_FALSE);
    const bool encoded = rw && IMG_SavePNG_RW(surface_, rw, 1) == 0;
    errno = 0;
    bool written = encoded && std::fflush(f) == 0 && std::ferror(f) == 0;
    const int cause = errno;
    if (std::fclose(f) != 0) written = false;
    if (!written) {
        if (error) {
            *error = "cannot write the screenshot " + quoted + ": " +
                     (cause     ? std::strerror(cause)
                      : encoded ? "write error"
                                : IMG_GetError());
        }
        // No half picture where a whole one is expected.
        std::error_code ec;
        if (std::filesystem::is_regular_file(pngPath, ec)) std::filesystem::remove(pngPath, ec);
        return false;
    }
    return true;
}

}  // namespace emberkin::platform
