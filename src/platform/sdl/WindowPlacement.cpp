/*
 * Turns a window's place, size and full-screen state into five "key value" lines and back, and
 * keeps them in a file. Reading loads a bounded piece of the file and hands it to the parser,
 * which takes all of the text or none, so a caller gets a complete placement in range or nullopt.
 * Writing goes to a temporary neighbour first.
 */
#include "platform/sdl/WindowPlacement.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

namespace emberkin::platform {

std::optional<WindowPlacement> parseWindowPlacement(std::string_view text) {
    if (text.size() > 4096) return std::nullopt;
    WindowPlacement p;
    int seen = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty()) continue;
        const std::size_t space = line.find(' ');
        if (space == std::string_view::npos) return std::nullopt;
        const std::string_view key = line.substr(0, space), value = line.substr(space + 1);
        int n = 0;
        // The number must fill the rest of the line: "120" passes, while "120 " or a carriage
        // return at the end leaves ptr short and refuses the text.
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        if (ec != std::errc() || ptr != value.data() + value.size()) return std::nullopt;
        static constexpr std::string_view keys[] = {"x", "y", "width", "height", "fullscreen"};
        int index = -1;
        for (int i = 0; i < 5; ++i)
            if (key == keys[i]) index = i;
        // One bit per key marks what has been seen: "height" has index 3 and sets 8, so a second
        // "height" finds that bit and is refused.
        if (index < 0 || (seen & (1 << index))) return std::nullopt;
        seen |= 1 << index;
        int* fields[] = {&p.x, &p.y, &p.width, &p.height};
        if (index < 4) {
            *fields[index] = n;
        } else {
            if (n != 0 && n != 1) return std::nullopt;
            p.fullscreen = n == 1;
        }
    }
    // 1 + 2 + 4 + 8 + 16: each of the five keys was there.
    if (seen != 31) return std::nullopt;
    if (p.width < WindowPlacement::kMinWidth || p.height < WindowPlacement::kMinHeight ||
        p.width > WindowPlacement::kMaxSide || p.height > WindowPlacement::kMaxSide)
        return std::nullopt;
    if (p.x < -WindowPlacement::kMaxSide || p.x > WindowPlacement::kMaxSide ||
        p.y < -WindowPlacement::kMaxSide || p.y > WindowPlacement::kMaxSide)
        return std::nullopt;
    return p;
}

std::string formatWindowPlacement(const WindowPlacement& p) {
    std::ostringstream out;
    out << "x " << p.x << "\ny " << p.y << "\nwidth " << p.width << "\nheight " << p.height
        << "\nfullscreen " << (p.fullscreen ? 1 : 0) << "\n";
    return out.str();
}

std::optional<WindowPlacement> readWindowPlacement(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // One byte more than the parser accepts, so an overlong file is refused rather than cut to a
    // prefix that might parse.
    std::string text(4097, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(std::size_t(in.gcount()));
    return parseWindowPlacement(text);
}

bool writeWindowPlacement(const std::filesystem::path& file, const WindowPlacement& placement) {
    std::filesystem::path temp = file;
    temp += ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << formatWindowPlacement(placement);
        // Closing flushes the buffer, so a full disk shows here, before the rename could replace
        // the good file.
        out.close();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (!ec) return true;
    std::filesystem::remove(temp, ec);
    return false;
}

}  // namespace emberkin::platform
