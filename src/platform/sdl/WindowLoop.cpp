#include "platform/sdl/WindowLoop.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>
#include <iomanip>
#include <iostream>
#include <ostream>
#include <string>
#include <utility>

#include "engine/StartFailure.h"
#include "platform/sdl/DisplayMapping.h"
#include "platform/sdl/MediaFileService.h"
#include "platform/sdl/NoAdvertService.h"
#include "platform/sdl/SdlAudioService.h"
#include "platform/sdl/SdlGraphicsService.h"
#include "platform/sdl/SdlRenderSink.h"
#include "platform/sdl/SdlSystemService.h"
#include "platform/sdl/WindowPlacement.h"

namespace emberkin::platform {

namespace {

// The calling thread's processor time in ms (0 where there is no such clock).
double threadCpuMs() {
#if defined(CLOCK_THREAD_CPUTIME_ID)
    timespec t;
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0)
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
#endif
    return 0;
}

}  // namespace

class Window {
  public:
    Window(ek::Runtime& rt, const WindowOptions& o)
        : rt_(rt), options_(o), system_(o.traceServices ? &rt.trace() : nullptr) {}
    ~Window() { close(); }

    bool open() {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        // The back key reaches the game as a key press instead of closing it.
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::cerr << "emberkin: cannot start the video system: " << SDL_GetError() << "\n";
            return false;
        }
        video_ = true;
        // A software renderer presents through the window system's own
        // framebuffer (shared memory on X11): SDL's default would upload it
        // into a GL texture every frame, which costs 20 times as much.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        placement_ = options_.placementFile.empty() ? std::nullopt
                                                    : readWindowPlacement(options_.placementFile);
        WindowPlacement place;
        bool placed = placement_ && onSomeDisplay(*placement_);
        if (placed) place = *placement_;
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options_.fullscreen || (placement_ && placement_->fullscreen))
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        if (placement_) {
            place.width = placement_->width;
            place.height = placement_->height;
        }
        const int x = placed ? place.x : int(SDL_WINDOWPOS_CENTERED);
        const int y = placed ? place.y : int(SDL_WINDOWPOS_CENTERED);
        window_ = SDL_CreateWindow("Emberkin", x, y, place.width, place.height, flags);
        if (!window_) {
            std::cerr << "emberkin: cannot open the window: " << SDL_GetError() << "\n";
            return false;
        }
        SDL_SetWindowMinimumSize(window_, WindowPlacement::kMinWidth, WindowPlacement::kMinHeight);
        windowed_ = place;
        if (!placed) SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        renderer_ = makeRenderer();
        if (!renderer_) {
            std::cerr << "emberkin: cannot make a renderer: " << SDL_GetError() << "\n";
            return false;
        }
        SDL_RendererInfo info;
        software_ =
            SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        graphics_ = std::make_unique<SdlGraphicsService>(renderer_);
        sink_ = std::make_unique<SdlRenderSink>(renderer_);
        audio_ = std::make_unique<SdlAudioService>(rt_.clock(),
                                                   options_.traceServices ? &rt_.trace() : nullptr);
        files_ = std::make_unique<MediaFileService>(options_.mediaFolder);
        workers_ = makeDecodePool(options_.decodeThreads);
        auto& s = rt_.services;
        s.audio = audio_.get();
        s.system = &system_;
        s.adverts = &adverts_;
        s.stores = options_.stores;
        s.graphics = graphics_.get();
        s.files = options_.files ? options_.files : files_.get();
        s.workers = workers_.get();
        s.decoder = workers_ ? nullptr : options_.decoder;
        system_.keepAwake(true);
        setIcon();
        warmUp();
        return true;
    }

    // A renderer that would draw slower than SDL's software one (a GL
    // rasteriser on the CPU) is not taken unless asked for. It is found out on
    // a hidden window of its own: a window that once had a GL renderer keeps
    // presenting software frames at several times the cost.
    SDL_Renderer* makeRenderer() {
#if defined(__EMSCRIPTEN__) || defined(__ANDROID__)
        // A browser or a phone draws with its own GL (WebGL, GLES) and has a
        // single surface: no probe window there.
        const bool gpu = options_.renderer != RendererChoice::Software;
#else
        const bool gpu = options_.renderer == RendererChoice::Gpu ||
                         (options_.renderer == RendererChoice::Automatic && graphicsCard());
#endif
        if (gpu) {
            if (SDL_Renderer* r = SDL_CreateRenderer(
                    window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC))
                return r;
            std::cerr << "emberkin: no accelerated renderer (" << SDL_GetError()
                      << "); drawing in software\n";
        }
        return SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }

    // Whether OpenGL here runs on a graphics card, not on the processor.
    static bool graphicsCard() {
        SDL_Window* probe =
            SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!probe) return false;
        bool card = false;
        if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
            using GetString = const unsigned char* (*)(unsigned);
            auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            constexpr unsigned kGlRenderer = 0x1F01;
            const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
            card = name && !isSoftwareRasteriser(reinterpret_cast<const char*>(name));
            SDL_GL_DeleteContext(context);
        }
        SDL_DestroyWindow(probe);
        return card;
    }

    // Whether a remembered window would show at least a corner on a screen.
    static bool onSomeDisplay(const WindowPlacement& p) {
        const int n = SDL_GetNumVideoDisplays();
        for (int i = 0; i < n; ++i) {
            SDL_Rect d;
            if (SDL_GetDisplayBounds(i, &d) != 0) continue;
            const SDL_Rect w{p.x, p.y, p.width, p.height};
            SDL_Rect both;
            if (SDL_IntersectRect(&d, &w, &both) && both.w >= 64 && both.h >= 64) return true;
        }
        return false;
    }

    bool fullscreen() const {
        return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    }

    void toggleFullscreen() {
        const bool on = !fullscreen();
        if (on) rememberWindowed();
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        // Back to the window as it was, whatever the window manager (or the
        // lack of one) made of it meanwhile.
        if (!on) {
            SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
            SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        }
    }

    // The size and place of the window when it is neither full screen,
    // maximised nor minimised: what the next run opens with.
    void rememberWindowed() {
        if (!window_ || fullscreen()) return;
        const Uint32 f = SDL_GetWindowFlags(window_);
        if (f & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (w < WindowPlacement::kMinWidth || h < WindowPlacement::kMinHeight) return;
        windowed_.width = w;
        windowed_.height = h;
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    }

    void savePlacement() {
        if (options_.placementFile.empty() || !window_) return;
        rememberWindowed();
        WindowPlacement p = windowed_;
        p.fullscreen = fullscreen();
        if (placement_ && *placement_ == p) return;
        // No folder: the game never came as far as its progress.
        std::error_code ec;
        if (!std::filesystem::is_directory(options_.placementFile.parent_path(), ec)) return;
        if (!writeWindowPlacement(options_.placementFile, p))
            std::cerr << "emberkin: cannot keep the window's place in \""
                      << options_.placementFile.string() << "\"\n";
    }

    // The first drawing of a renderer over the whole window is far dearer
    // than any after it (about 40 ms more on a software GL, which sets up its
    // rasteriser then). It happens here, while the window opens, with a black
    // picture the size of the window drawn the ways the game draws (blended
    // and not, with smoothing), rather than in the first frame of the game.
    void warmUp() {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        if (SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_STATIC, w, h)) {
            std::vector<Uint32> black(std::size_t(w) * std::size_t(h), 0xFF000000u);
            SDL_UpdateTexture(t, nullptr, black.data(), w * 4);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            const float fw = float(w), fh = float(h);
            const SDL_Color c{255, 255, 255, 255};
            const SDL_Vertex v[4] = {{{0, 0}, c, {0, 0}},
                                     {{fw, 0}, c, {1, 0}},
                                     {{fw, fh}, c, {1, 1}},
                                     {{0, fh}, c, {0, 1}}};
            const int idx[6] = {0, 1, 2, 0, 2, 3};
            for (SDL_BlendMode mode : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE}) {
                SDL_SetTextureBlendMode(t, mode);
                SDL_RenderGeometry(renderer_, t, v, 4, idx, 6);
            }
            SDL_RenderClear(renderer_);
            SDL_RenderPresent(renderer_);
            SDL_DestroyTexture(t);
            return;
        }
        SDL_RenderPresent(renderer_);
    }

    // What the frame times are measured against: one opaque copy of a
    // picture the size of the window onto it, written as a line "# copy
    // WIDTH HEIGHT MS CPU_MS" (CPU_MS: the game thread's processor time,
    // which a loaded machine does not stretch). When the window takes a new
    // size, the median of a few in a row; then one before every tenth frame,
    // so that the copy meets the same machine, and the same caches, as the
    // frames all along the run. The frame drawn next covers it.
    void recordYardstick(int w, int h) {
        if (w != yardstickW_ || h != yardstickH_) {
            if (yardstick_) SDL_DestroyTexture(yardstick_);
            yardstickW_ = w;
            yardstickH_ = h;
            yardstick_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, w, h);
            if (!yardstick_) return;
            std::vector<Uint32> black(std::size_t(w) * std::size_t(h), 0xFF000000u);
            SDL_UpdateTexture(yardstick_, nullptr, black.data(), w * 4);
            SDL_SetTextureBlendMode(yardstick_, SDL_BLENDMODE_NONE);
            std::vector<double> ms, cpu;
            for (int i = 0; i < 21; ++i) {
                const auto [m, c] = timeCopy();
                ms.push_back(m);
                cpu.push_back(c);
            }
            std::nth_element(ms.begin(), ms.begin() + 10, ms.end());
            std::nth_element(cpu.begin(), cpu.begin() + 10, cpu.end());
            writeYardstick(ms[10], cpu[10]);
            framesSinceYardstick_ = 0;
            return;
        }
        if (!yardstick_ || ++framesSinceYardstick_ < 10) return;
        framesSinceYardstick_ = 0;
        const auto [m, c] = timeCopy();
        writeYardstick(m, c);
    }

    // One copy of the yardstick's picture: wall and processor time in ms.
    std::pair<double, double> timeCopy() {
        const double freq = double(SDL_GetPerformanceFrequency());
        const double cpuStart = threadCpuMs();
        const Uint64 start = SDL_GetPerformanceCounter();
        SDL_RenderCopy(renderer_, yardstick_, nullptr, nullptr);
        SDL_RenderFlush(renderer_);
        // A GL renderer has only queued the copy: wait for it.
        if (!software_) {
            unsigned char pixel[4];
            const SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, pixel, 4);
        }
        const double ms = double(SDL_GetPerformanceCounter() - start) * 1000.0 / freq;
        return {ms, threadCpuMs() - cpuStart};
    }

    void writeYardstick(double ms, double cpuMs) {
        *options_.frameTimes << "# copy " << yardstickW_ << ' ' << yardstickH_ << ' ' << std::fixed
                             << std::setprecision(3) << ms << ' ' << cpuMs << std::endl;
    }

    // The game's icon, drawn at build time into the media folder; a window
    // without it still works.
    void setIcon() {
        std::string error;
        std::optional<ek::Bytes> png = files_->readFile("media/Icon.png", &error);
        if (!png || png->empty()) return;
        SDL_RWops* rw = SDL_RWFromConstMem(png->data(), int(png->size()));
        if (SDL_Surface* icon = rw ? IMG_Load_RW(rw, 1) : nullptr) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        }
    }

    void start() {
        if (options_.createRoot)
            if (auto root = options_.createRoot()) rt_.stage().addChild(root);
        next_ = SDL_GetPerformanceCounter();
    }

    bool step(int maxUpdates, double slackMs) {
        if (!ek::startFailure().empty()) {
            // Otherwise the window would show its loading picture forever.
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Emberkin cannot start",
                                     ek::startFailure().c_str(), window_);
            return false;
        }
        const Uint64 passStart = SDL_GetPerformanceCounter();
        SDL_Event e;
        while (!quit_ && SDL_PollEvent(&e)) handle(e);
        if (quit_ || system_.exitRequested()) return false;
        const Uint64 freq = SDL_GetPerformanceFrequency();
        const Uint64 period = freq / 60;
        Uint64 slack = Uint64(slackMs * double(freq) / 1000.0);
        int updates = 0;
        while (updates < maxUpdates) {
            Uint64 now = SDL_GetPerformanceCounter();
            if (now + slack < next_) break;
            // After a long stall (a debugger, a slow disk, a hidden browser
            // tab) start afresh rather than running a burst of catch-up frames.
            next_ = (now > next_ && now - next_ > 5 * period) ? now + period : next_ + period;
            tick();
            ++updates;
            slack = 0;
        }
        if (updates > 0) {
            draw();
            if (options_.frameTimes) recordFrame(passStart);
            if (options_.trace) options_.trace->flush();
        }
        return !system_.exitRequested();
    }

    bool exitRequested() const {
        return system_.exitRequested();
    }

    double msUntilNextUpdate() const {
        Uint64 now = SDL_GetPerformanceCounter();
        if (now >= next_) return 0;
        return double(next_ - now) * 1000.0 / double(SDL_GetPerformanceFrequency());
    }

    void setBackground(bool on) {
        background_ = on;
        applyActivity();
    }

    void close() {
        // The game's objects go while the services still exist.
        rt_.stage().removeChildren();
        rt_.services = ek::PlatformServices{};
        workers_.reset();  // its jobs use graphics_
        audio_.reset();
        graphics_.reset();
        sink_.reset();
        files_.reset();
        if (scene_) SDL_DestroyTexture(scene_);
        scene_ = nullptr;
        if (yardstick_) SDL_DestroyTexture(yardstick_);
        yardstick_ = nullptr;
        if (renderer_) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        savePlacement();
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        video_ = false;
    }

  private:
    bool front() const {
        return !minimized_ && !hidden_ && !background_;
    }

    void recordFrame(Uint64 passStart) {
        const Uint64 end = SDL_GetPerformanceCounter();
        const double freq = double(SDL_GetPerformanceFrequency());
        *options_.frameTimes << std::fixed << std::setprecision(3) << rt_.nowMs() << ' '
                             << double(end - passStart) * 1000.0 / freq << ' '
                             << double(drawTicks_) * 1000.0 / freq << ' '
                             << double(presentTicks_) * 1000.0 / freq << ' ' << drawCpuMs_ << ' '
                             << presentCpuMs_ << std::endl;
    }

    void tick() {
        rt_.advanceTimersTo(rt_.nowMs());
        audio_->poll();
        // The runtime runs no frames while inactive.
        if (front()) rt_.frame();
    }

    void draw() {
        drawTicks_ = presentTicks_ = 0;
        drawCpuMs_ = presentCpuMs_ = 0;
        // Nothing is drawn in the background (phones forbid it after
        // WILLENTERBACKGROUND).
        if (!front()) return;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        if (options_.frameTimes) recordYardstick(w, h);
        const double cpuStart = threadCpuMs();
        const Uint64 start = SDL_GetPerformanceCounter();
        const Viewport scene = software_ ? sceneSize(float(w), float(h)) : Viewport{};
        if (software_ && (int(scene.width) != w || int(scene.height) != h) && useScene(scene)) {
            // The software renderer's cost grows with the pixels it fills and
            // far more with every scaled texture it resamples: the scene is
            // drawn at the design size, then stretched over the window once.
            SDL_SetRenderTarget(renderer_, scene_);
            renderStage(renderer_, rt_.stage(), *sink_, int(scene.width), int(scene.height));
            if (!stretchOntoWindow(w, h)) {
                SDL_SetRenderTarget(renderer_, nullptr);
                SDL_SetTextureScaleMode(scene_,
                                        stretchMode(w, h, sceneW_, sceneH_) == Stretch::Nearest
                                            ? SDL_ScaleModeNearest
                                            : SDL_ScaleModeLinear);
                SDL_RenderCopy(renderer_, scene_, nullptr, nullptr);
            }
        } else {
            renderStage(renderer_, rt_.stage(), *sink_);
        }
        SDL_RenderFlush(renderer_);
        const Uint64 drawn = SDL_GetPerformanceCounter();
        const double cpuDrawn = threadCpuMs();
        SDL_RenderPresent(renderer_);
        presentTicks_ = SDL_GetPerformanceCounter() - drawn;
        drawTicks_ = drawn - start;
        presentCpuMs_ = threadCpuMs() - cpuDrawn;
        drawCpuMs_ = cpuDrawn - cpuStart;
    }

    // Stretches the scene just drawn (the renderer's target) straight into
    // the window's surface, which the present shows: SDL's own scaled copy
    // costs two to three times as much at 1920 x 1080. Leaves the window as
    // the target; false when the surface cannot be written, with nothing
    // drawn.
    bool stretchOntoWindow(int w, int h) {
        SDL_Surface* out = SDL_GetWindowSurface(window_);
        if (!out || out->w != w || out->h != h || out->format->BytesPerPixel != 4 ||
            (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0)) {
            SDL_SetRenderTarget(renderer_, nullptr);
            return false;
        }
        const bool read = stretch_.run(renderer_, sceneW_, sceneH_, out->format->format,
                                       {static_cast<Uint32*>(out->pixels), w, h, out->pitch / 4});
        if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
        SDL_SetRenderTarget(renderer_, nullptr);
        return read;
    }

    // The texture the scene is drawn into before it is stretched, made again
    // when the size changes; false when it cannot be made.
    bool useScene(Viewport size) {
        const int w = int(size.width), h = int(size.height);
        if (scene_ && sceneW_ == w && sceneH_ == h) return true;
        if (scene_) SDL_DestroyTexture(scene_);
        scene_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h);
        sceneW_ = w;
        sceneH_ = h;
        if (!scene_) return false;
        SDL_SetTextureBlendMode(scene_, SDL_BLENDMODE_NONE);
        return true;
    }

    void resetDevice() {
        if (!graphics_) return;
#if defined(__EMSCRIPTEN__)
        // A WebGL context given back after a loss holds none of the
        // renderer's programs and buffers: the renderer is made anew on the
        // same canvas, and the textures with it.
        graphics_->dropDeviceTextures();
        if (scene_) SDL_DestroyTexture(scene_);
        scene_ = nullptr;
        if (yardstick_) SDL_DestroyTexture(yardstick_);
        yardstick_ = nullptr;
        yardstickW_ = yardstickH_ = 0;
        SDL_DestroyRenderer(renderer_);
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            std::cerr << "emberkin: cannot make the renderer again: " << SDL_GetError() << "\n";
            quit_ = true;
            return;
        }
        sink_ = std::make_unique<SdlRenderSink>(renderer_);
        graphics_->loseDevice(renderer_);
#else
        graphics_->loseDevice();
#endif
    }

    ek::Point toDesign(float wx, float wy) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return windowToDesign(wx, wy, float(w), float(h));
    }

    void handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                quit_ = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                setBackground(true);
                break;
            case SDL_APP_WILLENTERFOREGROUND:
            case SDL_APP_DIDENTERFOREGROUND:
                setBackground(false);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimized_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        minimized_ = false;
                        break;
                    case SDL_WINDOWEVENT_HIDDEN:
                        hidden_ = true;
                        break;
                    case SDL_WINDOWEVENT_SHOWN:
                        hidden_ = false;
                        break;
                    default:
                        break;
                }
                applyActivity();
                break;
            case SDL_RENDER_DEVICE_RESET:
                // Every texture is gone with the device: the game decodes
                // them again from their media. (SDL_RENDER_TARGETS_RESET
                // loses only what render targets hold, and the scene's
                // target is drawn afresh every frame.)
                resetDevice();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                if (e.type == SDL_MOUSEBUTTONDOWN && touching_) break;
                if (e.type == SDL_MOUSEBUTTONUP && !mouseDown_) break;
                mouseDown_ = touching_ = e.type == SDL_MOUSEBUTTONDOWN;
                queue(mouseDown_ ? ek::TouchPhase::Began : ek::TouchPhase::Ended,
                      toDesign(float(e.button.x), float(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
                queue(ek::TouchPhase::Moved, toDesign(float(e.motion.x), float(e.motion.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                finger(e.tfinger, e.type);
                break;
            case SDL_KEYDOWN:
                // A held key repeats; the phone's back key does not.
                if (e.key.repeat) break;
                if (isFullscreenKey(int(e.key.keysym.sym), int(e.key.keysym.mod)))
                    toggleFullscreen();
                else if (isBackKey(int(e.key.keysym.sym)))
                    rt_.queueKey(int(e.key.keysym.sym));
                break;
            default:
                break;
        }
    }

    // Single touch: the first finger down is the touch until it lifts; other
    // fingers and the mouse are ignored meanwhile.
    void finger(const SDL_TouchFingerEvent& f, Uint32 type) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        ek::Point p = toDesign(f.x * float(w), f.y * float(h));
        if (type == SDL_FINGERDOWN) {
            if (touching_) return;
            touching_ = fingerDown_ = true;
            finger_ = f.fingerId;
            queue(ek::TouchPhase::Began, p);
        } else if (fingerDown_ && f.fingerId == finger_) {
            if (type == SDL_FINGERMOTION) {
                queue(ek::TouchPhase::Moved, p);
            } else {
                touching_ = fingerDown_ = false;
                queue(ek::TouchPhase::Ended, p);
            }
        }
    }

    void queue(ek::TouchPhase phase, ek::Point p) {
        rt_.queueTouch(phase, p.x, p.y);
    }

    void applyActivity() {
        if (front() != rt_.active()) rt_.setActive(front());
    }

    ek::Runtime& rt_;
    const WindowOptions& options_;
    Uint64 next_ = 0;
    bool video_ = false, quit_ = false;
    bool minimized_ = false, hidden_ = false, background_ = false;
    bool mouseDown_ = false, fingerDown_ = false, touching_ = false;
    SDL_FingerID finger_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    SDL_Texture* scene_ = nullptr;
    int sceneW_ = 0, sceneH_ = 0;
    SceneStretch stretch_;
    Uint64 drawTicks_ = 0, presentTicks_ = 0;
    double drawCpuMs_ = 0, presentCpuMs_ = 0;
    SDL_Texture* yardstick_ = nullptr;  // with frame times only
    int yardstickW_ = 0, yardstickH_ = 0, framesSinceYardstick_ = 0;
    std::optional<WindowPlacement> placement_;  // as read at the start
    WindowPlacement windowed_;
    std::unique_ptr<SdlGraphicsService> graphics_;
    std::unique_ptr<SdlRenderSink> sink_;
    std::unique_ptr<SdlAudioService> audio_;
    std::unique_ptr<MediaFileService> files_;
    std::unique_ptr<ek::WorkerPool> workers_;
    SdlSystemService system_;
    NoAdvertService adverts_;
};

WindowSession::WindowSession(ek::Runtime& runtime, const WindowOptions& options)
    : window_(std::make_unique<Window>(runtime, options)) {}
WindowSession::~WindowSession() = default;
bool WindowSession::open() {
    return window_->open();
}
void WindowSession::start() {
    window_->start();
}
bool WindowSession::step(int maxUpdates, double slackMs) {
    return window_->step(maxUpdates, slackMs);
}
bool WindowSession::exitRequested() const {
    return window_->exitRequested();
}
double WindowSession::msUntilNextUpdate() const {
    return window_->msUntilNextUpdate();
}
void WindowSession::setBackground(bool background) {
    window_->setBackground(background);
}

bool isBackKey(int sdlKeycode) {
    return sdlKeycode == SDLK_ESCAPE || sdlKeycode == SDLK_BACKSPACE || sdlKeycode == SDLK_AC_BACK;
}

Stretch stretchMode(int outputWidth, int outputHeight, int sceneWidth, int sceneHeight) {
    if (sceneWidth <= 0 || sceneHeight <= 0) return Stretch::Linear;
    const bool whole = outputWidth % sceneWidth == 0 && outputHeight % sceneHeight == 0;
    return whole && outputWidth / sceneWidth == outputHeight / sceneHeight ? Stretch::Nearest
                                                                           : Stretch::Linear;
}

bool isFullscreenKey(int sdlKeycode, int sdlModifiers) {
    if (sdlKeycode == SDLK_F11) return true;
    return (sdlKeycode == SDLK_RETURN || sdlKeycode == SDLK_KP_ENTER) && (sdlModifiers & KMOD_ALT);
}

bool isSoftwareRasteriser(const char* glRendererName) {
    if (!glRendererName) return false;
    std::string name(glRendererName);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software rasterizer"})
        if (name.find(cpu) != std::string::npos) return true;
    return false;
}

int runWindow(ek::Runtime& runtime, const WindowOptions& options) {
    WindowSession session(runtime, options);
    if (!session.open()) return 1;
    session.start();
    // One update per pass; the rest of the period is slept (SDL_Delay is
    // accurate to a fraction of a millisecond here).
    while (session.step(1, 0)) {
        auto waitMs = Uint32(session.msUntilNextUpdate());
        if (waitMs > 0) SDL_Delay(waitMs);
    }
    return ek::startFailure().empty() ? 0 : ek::kBrokenMediaExitCode;
}

}  // namespace emberkin::platform
