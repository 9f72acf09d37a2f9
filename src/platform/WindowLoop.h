#pragma once
// The game in a real window: 1280 x 720 by default, resizable, the design
// space stretched over the landscape viewport of the window. One update every
// 1/60 s (timers, then the frame, then drawing); in the background no frames
// run, only the runtime's timers. The window being minimised or hidden (on
// phones: sent to the background) deactivates the runtime.
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/DisplayObject.h"
#include "engine/Runtime.h"

namespace emberkin::platform {

struct WindowOptions {
    bool fullscreen = false;
    std::filesystem::path mediaFolder;
    ek::StoreProvider* stores = nullptr;
    std::function<std::shared_ptr<ek::DisplayObject>()> createRoot;
};

// Runs until the window is closed or the game exits; returns the exit code.
// The runtime must use a steady (real) clock.
int runWindow(ek::Runtime& runtime, const WindowOptions& options);

}  // namespace emberkin::platform
