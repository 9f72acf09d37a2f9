/*
 * Turns a game path into a file under the media folder and reads it whole into memory. First
 * resolve works on the text alone and rebuilds the path from its checked parts. Then readFile
 * follows links on disk, compares the real locations, checks type and size, and reads the bytes. A
 * refusal at one step ends the request with nullopt and, if the caller passed an error string, a
 * reason.
 */
#include "platform/sdl/MediaFileService.h"

#include <SDL.h>

#include <system_error>
#include <vector>

namespace emberkin::platform {

namespace fs = std::filesystem;

namespace {
std::nullopt_t fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return std::nullopt;
}

// Compares whole components rather than text, so /a/media2 is not inside /a/media. Both paths
// should be canonical, because a ".." would be compared like an ordinary name. A path counts as
// inside itself.
bool isInside(const fs::path& inner, const fs::path& outer) {
    auto o = outer.begin(), i = inner.begin();
    for (; o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // a trailing separator
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}
}  // namespace

MediaFileService::MediaFileService(fs::path mediaFolder) : media_(std::move(mediaFolder)) {}

std::optional<fs::path> MediaFileService::resolve(const std::string& path,
                                                  std::string* error) const {
    const std::string quoted = "\"" + path + "\"";
    if (path.empty()) return fail(error, "empty file path");
    if (path.find('\0') != std::string::npos) return fail(error, "file path holds a NUL byte");
    if (path.find('\\') != std::string::npos)
        return fail(error, quoted + ": backslashes are not allowed in file paths");
    // The second test catches drive prefixes such as C:, which could replace the media folder when
    // appended to it on Windows.
    if (path.front() == '/' || (path.size() > 1 && path[1] == ':'))
        return fail(error, quoted + ": absolute paths are not allowed");
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Empty and "." parts are dropped, so media//a/./b.png yields media, a and b.png. The loop
    // ends because the last part sets start to path.size() + 1.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (part == "..") return fail(error, quoted + ": \"..\" is not allowed in file paths");
        if (!part.empty() && part != ".") parts.push_back(std::move(part));
        start = end + 1;
    }
    if (parts.empty() || parts.front() != "media")
        return fail(error, quoted + ": only files inside the media folder can be read");
    // Paths such as "media/" and "media/." also end here, their other parts having been dropped.
    if (parts.size() == 1) return fail(error, quoted + " is the media folder, not a file");
    fs::path out = media_;
    // The leading "media" is only a label: media_ takes its place, whatever that folder is called
    // on disk.
    for (std::size_t i = 1; i < parts.size(); ++i) out /= parts[i];
    return out;
}

std::optional<ek::Bytes> MediaFileService::readFile(const std::string& path, std::string* error) {
    auto target = resolve(path, error);
    if (!target) return std::nullopt;
    const std::string quoted = "\"" + path + "\"";
    std::error_code ec;
    // Links may point anywhere: compare where the file really is with where
    // the media folder really is.
    fs::path realMedia = fs::canonical(media_, ec);
    if (ec) return fail(error, quoted + ": the media folder " + media_.string() + " is missing");
    fs::path real = fs::canonical(*target, ec);
    if (ec) return fail(error, quoted + ": no such file");
    if (!isInside(real, realMedia)) return fail(error, quoted + ": leads out of the media folder");
    if (!fs::is_regular_file(real, ec)) return fail(error, quoted + " is not a regular file");
    std::uintmax_t size = fs::file_size(real, ec);
    if (ec) return fail(error, quoted + ": its size cannot be read");
    // Tested before the buffer is allocated, so the limit also bounds the memory one read takes.
    if (size > kMaxFileSize)
        return fail(error, quoted + " is " + std::to_string(size) +
                               " bytes, more than the 64 MiB a media file may have");
    // Through SDL's streams, which also read from inside a phone's package.
    SDL_RWops* in = SDL_RWFromFile(real.string().c_str(), "rb");
    if (!in) return fail(error, quoted + ": cannot be opened");
    ek::Bytes bytes(static_cast<std::size_t>(size));
    std::size_t got = 0;
    // One SDL_RWread may deliver less than asked, so reading goes on until the buffer is full or
    // nothing comes. An empty file skips the loop and returns empty bytes, not an error.
    while (got < bytes.size()) {
        std::size_t n = SDL_RWread(in, bytes.data() + got, 1, bytes.size() - got);
        if (n == 0) break;
        got += n;
    }
    SDL_RWclose(in);
    // A file that shrank while being read gives what was there; SDL reports a
    // read error and the end of the file alike, so nothing at all is an error.
    if (got == 0 && !bytes.empty()) return fail(error, quoted + ": read error");
    bytes.resize(got);
    return bytes;
}

}  // namespace emberkin::platform
