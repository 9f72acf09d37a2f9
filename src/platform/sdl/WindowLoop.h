#pragma once
// The game in a real window: 1280 x 720 by default, resizable, the design
// space stretched over the landscape viewport of the window. One update every
// 1/60 s (timers, then the frame, then drawing); in the background no frames
// run, only the runtime's timers. The window being minimised or hidden (on
// phones: sent to the background) deactivates the runtime.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>

#include "engine/DisplayObject.h"
#include "engine/Runtime.h"

namespace emberkin::platform {

// Which of SDL's renderers draws the window: the software one, an
// accelerated one (GL), or (Automatic) the accelerated one only when it runs
// on a graphics card rather than a GL rasteriser on the CPU, which draws and
// presents slower than SDL's own software renderer.
enum class RendererChoice { Automatic, Software, Gpu };

struct WindowOptions {
    bool fullscreen = false;
    RendererChoice renderer = RendererChoice::Automatic;
    // The file that keeps the window's size, place and full-screen state
    // between runs (WindowPlacement.h); empty: nothing is remembered.
    std::filesystem::path placementFile;
    // Sounds, music, links and exits written to the runtime's trace as the
    // headless driver writes them.
    bool traceServices = false;
    // Flushed after every drawn frame, so that it can be followed live.
    std::ostream* trace = nullptr;
    std::filesystem::path mediaFolder;
    ek::StoreProvider* stores = nullptr;
    // The game's files, when not simply the media folder's (a browser
    // downloads some of them on first use); the host keeps it alive.
    ek::FileService* files = nullptr;
    std::function<std::shared_ptr<ek::DisplayObject>()> createRoot;
    // Worker threads decoding pictures while frames go on (0: on the game
    // thread, between frames).
    int decodeThreads = ek::WorkerPool::defaultThreads();
    // Without decode threads, the host's own decoder (a browser's), if any;
    // the host keeps it alive.
    ek::BackgroundDecoder* decoder = nullptr;
    // When set, one line per drawn frame, flushed at once: the runtime's time
    // when it ended (the trace's "t"), how long its events, updates and
    // drawing took, then of that the drawing and the present alone, then
    // those two in the game thread's processor time, all in ms.
    std::ostream* frameTimes = nullptr;
};

class Window;

// The window and the game in it, driven one pass at a time, so that a host
// that owns the loop (a browser) can call step() from its own frame callback.
class WindowSession {
  public:
    WindowSession(ek::Runtime& runtime, const WindowOptions& options);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // Opens the window, the renderer and the services; false with a message.
    bool open();
    // Puts the game's root on the stage.
    void start();
    // Handles the pending events, then runs the updates that are due (at most
    // maxUpdates, the first one up to slackMs early) and draws once after them.
    // False once the window was closed or the game asked to exit.
    bool step(int maxUpdates, double slackMs);
    // Whether the game asked to exit (its quit dialog's Yes), as against a
    // closed window or a failure.
    bool exitRequested() const;
    // Milliseconds until the next update is due (0 when it is due now).
    double msUntilNextUpdate() const;
    // The application sent to the background (true) or brought back.
    void setBackground(bool background);

  private:
    std::unique_ptr<Window> window_;
};

// Whether a desktop key stands for the phone's back key: Escape, Backspace and
// SDL's Android back key. Other keys (Shift, Alt, letters...) never reach the
// game, so that Alt+Tab does not leave a level.
bool isBackKey(int sdlKeycode);

// How SDL's own copy stretches the scene over a larger window whose surface
// the game cannot write itself (else Upscaler does it, the same way at whole
// multiples): each pixel repeated where the window is a whole multiple of the
// scene in both directions alike (as sharp as drawn, at a third of the cost),
// else smoothed (linear).
enum class Stretch { Nearest, Linear };
Stretch stretchMode(int outputWidth, int outputHeight, int sceneWidth, int sceneHeight);

// Whether a key press toggles full screen: F11, or Alt with Enter.
bool isFullscreenKey(int sdlKeycode, int sdlModifiers);

// Whether a renderer of that GL_RENDERER name runs on the CPU (Mesa's
// llvmpipe, softpipe and swrast, SwiftShader).
bool isSoftwareRasteriser(const char* glRendererName);

// Runs until the window is closed or the game exits; returns the exit code.
// The runtime must use a steady (real) clock.
int runWindow(ek::Runtime& runtime, const WindowOptions& options);

}  // namespace emberkin::platform
