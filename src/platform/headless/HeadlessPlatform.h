#pragma once
// The platform under a runtime with no window and no sound device: textures on
// SDL's software renderer drawing into a 1280 x 720 RGB888 surface (which is
// also what screenshots show), files from the media folder, and the tracing
// stand-ins for audio, system and adverts. Time is the runtime's virtual clock.
//
//   ek::Runtime rt(nullptr, seed);
//   HeadlessPlatform platform(rt, mediaFolder, &stores);
//   platform.install();            // fills rt.services
//   ... platform.step(); platform.shot("a.png", &err); ...
//   platform.uninstall();          // before the game's objects are released
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "platform/headless/TracingAdvertService.h"
#include "platform/headless/TracingSystemService.h"
#include "platform/headless/VirtualAudioService.h"
#include "platform/sdl/MediaFileService.h"
#include "platform/sdl/SdlGraphicsService.h"
#include "platform/sdl/SdlRenderSink.h"

namespace emberkin::platform {

class HeadlessPlatform {
  public:
    static constexpr int kShotWidth = 1280, kShotHeight = 720;

    // decodeThreads: workers decoding pictures (0: on the game thread).
    HeadlessPlatform(ek::Runtime& runtime, std::filesystem::path mediaFolder,
                     ek::StoreProvider* stores,
                     int decodeThreads = ek::WorkerPool::defaultThreads());
    ~HeadlessPlatform();
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    // False when the software renderer could not be made (see error()).
    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }

    void install();
    // Clears the runtime's services that are ours.
    void uninstall();

    // One frame of virtual time, then pending audio notices.
    void step();
    // Draws the current frame and writes it as a PNG.
    bool shot(const std::string& pngPath, std::string* error);
    // Draws the current frame into the surface only.
    void draw();
    SDL_Surface* surface() const { return surface_; }

    VirtualAudioService& audio() { return audio_; }
    TracingSystemService& system() { return system_; }
    TracingAdvertService& adverts() { return adverts_; }
    MediaFileService& files() { return files_; }
    SdlGraphicsService* graphics() { return graphics_.get(); }
    ek::WorkerPool* workers() { return workers_.get(); }
    ek::Runtime& runtime() { return runtime_; }

  private:
    ek::Runtime& runtime_;
    ek::StoreProvider* stores_;
    std::string error_;
    bool video_ = false;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlGraphicsService> graphics_;
    std::unique_ptr<SdlRenderSink> sink_;
    VirtualAudioService audio_;
    TracingSystemService system_;
    TracingAdvertService adverts_;
    MediaFileService files_;
    // Its jobs use graphics_: it goes first.
    std::unique_ptr<ek::WorkerPool> workers_;
};

}  // namespace emberkin::platform
