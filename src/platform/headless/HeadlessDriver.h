#pragma once
// The headless driver: runs the game (or any root object) on the virtual
// clock, driven by a script (see ScriptCommand.h), writing the trace as JSON
// Lines. Every trace object has "t" (virtual ms, whole), "frame" (frames run)
// and "ev"; the driver itself adds "tree", and its services "sound", "music",
// "url", "exit", "banner" and "interstitial". The same seed and script give
// the same trace, byte for byte.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "engine/DisplayObject.h"

namespace emberkin::platform {

struct HeadlessOptions {
    std::uint64_t seed = 1;
    std::filesystem::path mediaFolder;
    // The progress store's folder; none keeps it in memory, so that scripted
    // runs never touch the player's own record.
    std::optional<std::filesystem::path> storeFolder;
    // Flush the trace after every command (for a program reading it live).
    bool flushEachCommand = false;
    // The object added to the stage: the game's entry object, which the
    // executable hands in (the platform knows no game); nothing when empty.
    std::function<std::shared_ptr<ek::DisplayObject>()> createRoot;
    // Runs frames until firstScreenShown says the game's welcome screen has
    // loaded, draws it once and stops, ignoring the script: the start-up time
    // of the whole program.
    bool exitAfterWelcome = false;
    std::function<bool(const ek::DisplayObject& root)> firstScreenShown;
    // Worker threads decoding pictures (0: on the game thread); none given:
    // the machine's default. The trace is the same either way.
    std::optional<int> decodeThreads;
    // Where a bad line is reported; std::cerr when null.
    std::ostream* errors = nullptr;
    // How messages name the script and the trace.
    std::string scriptName = "the script";
    std::string traceName = "its file";
};

// The longest script line, without its line break.
inline constexpr std::size_t kMaxScriptLineBytes = 64 * 1024;

// Exit codes of runHeadless.
inline constexpr int kHeadlessOk = 0;
inline constexpr int kHeadlessSetupFailed = 1;
inline constexpr int kHeadlessBadScript = 2;
// The trace could not be written (full disk, closed output, a reader gone).
inline constexpr int kHeadlessOutputFailed = 3;
// The game's media are missing or broken (kBrokenMediaExitCode).
inline constexpr int kHeadlessBrokenMedia = 4;
// The run went to its end, but saving the progress failed at least once.
inline constexpr int kHeadlessSaveFailed = 5;

// Runs commands from `script` until its end, "quit" or the game exiting. A bad
// line, or a script that cannot be read to its end, stops the run with
// kHeadlessBadScript after a message naming the line; a trace that cannot be
// written stops it with kHeadlessOutputFailed; a run in which a save failed
// ends with kHeadlessSaveFailed unless it stopped for another cause.
int runHeadless(const HeadlessOptions& options, std::istream& script, std::ostream& trace);

}  // namespace emberkin::platform
