#pragma once
// The executable's options.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace emberkin::platform {

inline constexpr int kMaxDecodeThreads = 64;

struct CommandLine {
    bool headless = false;
    bool fullscreen = false;
    bool version = false;
    bool help = false;
    bool demo = false;                  // show the platform's demo scene instead of the game
    bool exitAfterWelcome = false;      // headless: stop once the welcome screen is drawn
    std::optional<std::string> script;  // "-": standard input
    std::optional<std::string> trace;   // "-": standard output
    std::uint64_t seed = 1;
    std::optional<std::string> store;
    std::optional<std::string> media;
    // Worker threads decoding pictures; 0 decodes on the game thread. None
    // given: what the machine has to spare (WorkerPool::defaultThreads).
    std::optional<int> decodeThreads;
    std::optional<std::string> frameTimes;  // window: each frame's duration
    std::optional<std::string> renderer;    // window: "software" or "gpu"
};

// Options as "--name value" or "--name=value". nullopt with a message for an
// unknown option, a missing or malformed value, or options that do not go
// together.
std::optional<CommandLine> parseCommandLine(std::span<const std::string> args, std::string* error);

std::string usageText();

}  // namespace emberkin::platform
