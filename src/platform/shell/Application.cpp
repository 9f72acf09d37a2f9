/*
 * Carries a run from the command line to its exit code. The options are parsed, help and version
 * are answered at once, the media folder is settled, and then either the headless or the window
 * path fills its options struct and stays in the platform's driver until the run ends. Those
 * structs refer to streams and stores that are locals of the path's function, so these have to
 * outlive the driver call. Failures found here are reported on standard error.
 */
#include "platform/shell/Application.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/Runtime.h"
#include "engine/Trace.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/sdl/WindowLoop.h"
#include "platform/sdl/WindowPlacement.h"
#include "platform/shell/CommandLine.h"
#include "platform/shell/DemoRoot.h"
#include "platform/shell/FileStoreProvider.h"
#include "platform/shell/MediaLocation.h"

#ifndef EMBERKIN_BUILD_MEDIA_DIR
#define EMBERKIN_BUILD_MEDIA_DIR ""
#endif
#ifndef EMBERKIN_VERSION
#define EMBERKIN_VERSION "unknown"
#endif

namespace emberkin {

namespace {

// SDL hands over the string, so it is copied into the path before it is freed. An empty result
// means that SDL could not name the folder, and the run then does not count as installed.
std::filesystem::path executableFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path p(base);
    SDL_free(base);
    return p;
}

// The player's own folder: the one given, else SDL's preference path, else
// none (the progress then lives in memory for this run only).
std::optional<std::filesystem::path> playerFolder(const std::optional<std::string>& folder) {
    if (folder) return std::filesystem::path(*folder);
    // Both names become part of the path, so changing either would make the game look for saved
    // progress in another folder.
    if (char* pref = SDL_GetPrefPath("Solvane", "Emberkin")) {
        std::filesystem::path p(pref);
        SDL_free(pref);
        return p;
    }
    return std::nullopt;
}

// The caller owns the provider and keeps it for the whole run, since the window options carry only
// a raw pointer to it.
std::unique_ptr<ek::StoreProvider> playerStores(
    const std::optional<std::filesystem::path>& folder) {
    if (folder) return std::make_unique<platform::FileStoreProvider>(*folder);
    return std::make_unique<ek::MemoryStoreProvider>();
}

// Sets up the script and the trace before the driver starts, so a bad file name ends the run
// before anything is played. Without --script the driver reads an empty stream.
int runHeadlessFromOptions(const platform::CommandLine& cl, const std::filesystem::path& media,
                           const GameEntry& game) {
    platform::HeadlessOptions opts;
    opts.seed = cl.seed;
    opts.mediaFolder = media;
    if (cl.store) opts.storeFolder = std::filesystem::path(*cl.store);
    opts.createRoot = cl.demo ? platform::createDemoRoot : game.createRoot;
    opts.exitAfterWelcome = cl.exitAfterWelcome;
    opts.firstScreenShown = game.firstScreenShown;
    opts.decodeThreads = cl.decodeThreads;

    std::ifstream scriptFile;
    std::istringstream noScript;
    std::istream* script = &noScript;
    std::string scriptName = "the script on standard input";
    namespace fs = std::filesystem;
    if (cl.script && *cl.script == "-") {
        script = &std::cin;
        // A program that feeds commands through a pipe may wait for the trace of one before it
        // sends the next, so output must not linger in a buffer.
        opts.flushEachCommand = true;
    } else if (cl.script) {
        scriptName = "the script \"" + *cl.script + "\"";
        std::error_code ec;
        // Opening a folder for reading can succeed on some systems and fail only at the first
        // read, so it is caught here with a clear message.
        if (fs::is_directory(*cl.script, ec)) {
            std::cerr << "emberkin: cannot read " << scriptName << ": it is a folder\n";
            return platform::kHeadlessBadScript;
        }
        // Cleared so that the message cannot show the cause of some earlier failure. If the open
        // fails without setting it, ENOENT is reported instead.
        errno = 0;
        scriptFile.open(*cl.script);
        if (!scriptFile) {
            std::cerr << "emberkin: cannot read " << scriptName << ": "
                      << std::strerror(errno ? errno : ENOENT) << "\n";
            return platform::kHeadlessBadScript;
        }
        script = &scriptFile;
    }
    opts.scriptName = scriptName;
    std::ofstream traceFile;
    // The driver takes a trace stream in any case; without --trace the text is gathered here and
    // dropped.
    std::ostringstream discard;
    std::ostream* trace = &discard;
    if (cl.trace && *cl.trace == "-") {
        trace = &std::cout;
        opts.traceName = "standard output";
    } else if (cl.trace) {
        // Opening the trace empties it: it must not be the script, by any name.
        std::error_code ec;
        // A trace file that does not exist yet makes this comparison fail through ec and return
        // false, so a new trace passes.
        if (cl.script && *cl.script != "-" && fs::equivalent(*cl.script, *cl.trace, ec)) {
            std::cerr << "emberkin: --script and --trace name the same file \"" << *cl.trace
                      << "\"\n";
            return platform::kHeadlessBadScript;
        }
        traceFile.open(*cl.trace, std::ios::binary | std::ios::trunc);
        if (!traceFile) {
            std::cerr << "emberkin: cannot write the trace \"" << *cl.trace << "\"\n";
            return platform::kHeadlessBadScript;
        }
        trace = &traceFile;
        opts.traceName = "\"" + *cl.trace + "\"";
    }
    int code = platform::runHeadless(opts, *script, *trace);
    if (traceFile.is_open()) {
        // The last buffered part is written only on closing, so a full disk may show no earlier
        // than here. A run that already ended with the output failure code is not reported twice,
        // and another nonzero code from the run is kept.
        traceFile.close();
        if (!traceFile && code != platform::kHeadlessOutputFailed) {
            std::cerr << "emberkin: the trace \"" << *cl.trace << "\" could not be written\n";
            return code ? code : platform::kHeadlessOutputFailed;
        }
    }
    return code;
}

// Without a display SDL would fall back to an invisible offscreen window that
// spins a core: say what runs without a screen instead.
bool displayAvailable() {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    // A variable set to nothing counts as not set. SDL_VIDEODRIVER is accepted too, so that a user
    // can choose an SDL driver that needs neither display variable.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
#else
    return true;
#endif
}

// The order of the locals matters, because they are destroyed in reverse: the stores come before
// the runtime and so outlive it, while the trace stream comes after it and goes first.
int runWindowFromOptions(const platform::CommandLine& cl, const std::filesystem::path& media,
                         const GameEntry& game) {
    if (!displayAvailable()) {
        std::cerr << "emberkin: no display to open the window on (neither DISPLAY nor "
                     "WAYLAND_DISPLAY is set); without a screen, run the game headless: "
                     "emberkin --headless --script FILE (see --help)\n";
        return 1;
    }
    const auto folder = playerFolder(cl.store);
    auto stores = playerStores(folder);
    ek::Runtime runtime(std::make_unique<ek::SteadyClock>(), cl.seed);
    std::ofstream traceFile;
    std::ostream* out = nullptr;
    if (cl.trace) {
        out = &std::cout;
        if (*cl.trace != "-") {
            traceFile.open(*cl.trace, std::ios::binary | std::ios::trunc);
            if (!traceFile) {
                std::cerr << "emberkin: cannot write the trace \"" << *cl.trace << "\"\n";
                return 2;
            }
            out = &traceFile;
        }
        // Set before the window opens, so that events from the start-up are traced too. Each event
        // is stamped with the runtime's time and frame count at the moment it is written.
        runtime.trace().setSink(
            [&runtime, out](const std::string& ev, const std::vector<ek::TraceField>& f) {
                *out << ek::traceLine(std::int64_t(runtime.nowMs()), runtime.frameCount(), ev, f)
                     << '\n';
            });
    }
    platform::WindowOptions opts;
    opts.fullscreen = cl.fullscreen;
    // The parser lets only "gpu" and "software" through, so whatever is not the first is the
    // second. Without the option the choice stays Automatic.
    if (cl.renderer)
        opts.renderer = *cl.renderer == "gpu" ? platform::RendererChoice::Gpu
                                              : platform::RendererChoice::Software;
    // The placement lies beside the progress, so --store moves both. When the progress lives only
    // in memory, the path stays empty.
    if (folder) opts.placementFile = *folder / platform::kWindowPlacementFile;
    opts.traceServices = true;
    opts.trace = out;
    opts.mediaFolder = media;
    opts.stores = stores.get();
    opts.createRoot = cl.demo ? platform::createDemoRoot : game.createRoot;
    if (cl.decodeThreads) opts.decodeThreads = *cl.decodeThreads;
    std::ofstream frameTimes;
    if (cl.frameTimes) {
        frameTimes.open(*cl.frameTimes, std::ios::trunc);
        if (!frameTimes) {
            std::cerr << "emberkin: cannot write the frame times \"" << *cl.frameTimes << "\"\n";
            return 2;
        }
        opts.frameTimes = &frameTimes;
    }
    int code = platform::runWindow(runtime, opts);
    // The sink writes through out, which may point to traceFile. That stream is destroyed before
    // the runtime, so the sink is taken off while both still exist.
    runtime.trace().setSink(nullptr);
    return code;
}

}  // namespace

// Returns 2 for a command line that does not parse, 0 after printing help or the version, and
// otherwise the code of the chosen path.
int runApplication(int argc, char** argv, const GameEntry& game) {
    // A reader that goes away (a bot closing its end of the trace) is a write
    // error to report, not a signal that kills the game without a word.
    std::signal(SIGPIPE, SIG_IGN);
    // Skips the program's name: with argc 3 the range holds argv[1] and argv[2]. With argc 0 both
    // ends are argv, which gives an empty list.
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    std::string error;
    auto cl = platform::parseCommandLine(args, &error);
    if (!cl) {
        std::cerr << "emberkin: " << error << "\n" << platform::usageText();
        return 2;
    }
    if (cl->help || cl->version) {
        errno = 0;
        if (cl->help)
            std::cout << platform::usageText();
        else
            std::cout << "emberkin " << EMBERKIN_VERSION << "\n";
        // Buffered text reaches its target only now, so a closed pipe or a full disk becomes
        // visible in the stream's state. EIO stands in when no cause was recorded.
        std::cout.flush();
        if (!std::cout) {
            const int cause = errno ? errno : EIO;
            std::cerr << "emberkin: cannot write to standard output: " << std::strerror(cause)
                      << "\n";
            return platform::kHeadlessOutputFailed;
        }
        return 0;
    }
    // With its descriptor closed, standard input would be whatever file the
    // game opens first; a script read from it must not be.
    if (cl->script && *cl->script == "-" && ::fcntl(STDIN_FILENO, F_GETFD) < 0 && errno == EBADF) {
        std::cerr << "emberkin: cannot read the script on standard input: standard input is "
                     "closed\n";
        return platform::kHeadlessBadScript;
    }
    // An installed copy uses its own media, never those of the build tree it
    // was installed from (which may have moved on since).
    const std::filesystem::path exe = executableFolder();
    std::error_code ec;
    // With the executable in PREFIX/bin this looks for PREFIX/share/emberkin/media/Library.xml. An
    // error while looking counts as not installed, and the build tree's folder then stays among
    // the candidates.
    const bool installed =
        !exe.empty() && std::filesystem::is_regular_file(
                            exe / ".." / "share" / "emberkin" / "media" / "Library.xml", ec);
    auto media = platform::chooseMediaFolder(platform::mediaCandidates(
        cl->media, exe, installed ? std::string() : std::string(EMBERKIN_BUILD_MEDIA_DIR)));
    int code = cl->headless ? runHeadlessFromOptions(*cl, media, game)
                            : runWindowFromOptions(*cl, media, game);
    // Comes after both paths have returned, when their runtime, stores and streams are already
    // destroyed.
    SDL_Quit();
    return code;
}

}  // namespace emberkin
