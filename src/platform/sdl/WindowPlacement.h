#pragma once
// Where the window was and how big, kept between runs in a small text file of
// its own beside the progress record (never in the record):
//   x 120
//   y 80
//   width 1600
//   height 900
//   fullscreen 0
// A file that is missing, damaged or out of range gives the default window.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace emberkin::platform {

struct WindowPlacement {
    static constexpr int kMinWidth = 640, kMinHeight = 360;
    static constexpr int kMaxSide = 16384;
    int x = 0, y = 0;
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool operator==(const WindowPlacement&) const = default;
};

// The file's name in the folder of the progress record.
inline constexpr const char* kWindowPlacementFile = "window.txt";

// nullopt unless every line is known, each of the five is given once, and the
// size lies within kMin.. and kMaxSide.
std::optional<WindowPlacement> parseWindowPlacement(std::string_view text);
std::string formatWindowPlacement(const WindowPlacement& placement);

std::optional<WindowPlacement> readWindowPlacement(const std::filesystem::path& file);
// Replaces the file whole (a temporary file renamed over it); false when it
// cannot be written. Losing it costs nothing but the window's place.
bool writeWindowPlacement(const std::filesystem::path& file, const WindowPlacement& placement);

}  // namespace emberkin::platform
