// The first four bytes give the picture size, the rest is the atlas description.
// Accepted frames must lie inside the picture and be found by name.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "assets/AtlasDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    int width = (data[0] | data[1] << 8) % 5000;
    int height = (data[2] | data[3] << 8) % 5000;
    std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);
    auto atlas = emberkin::AtlasDescription::parse(text, "Atlas.xml", width, height);
    if (!atlas.ok()) {
        if (atlas.error().rfind("Atlas.xml", 0) != 0) __builtin_trap();
        return 0;
    }
    for (const auto& f : atlas->frames()) {
        if (f.x < 0 || f.y < 0 || f.width <= 0 || f.height <= 0) __builtin_trap();
        if (f.x + f.width > width || f.y + f.height > height) __builtin_trap();
        if (atlas->find(f.name) != &f) __builtin_trap();
    }
    if (!atlas->frames().empty()) {
        const auto& first = atlas->frames().front();
        if (atlas->nthFrameWithPrefix(first.name, 0) != &first) __builtin_trap();
        if (atlas->framesWithPrefix("").size() != atlas->frames().size()) __builtin_trap();
    }
    return 0;
}
