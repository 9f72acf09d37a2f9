// Any bytes given as the library description must give a library or an error,
// never a crash; a library that is accepted must be self-consistent.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "assets/LibraryDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto lib = emberkin::LibraryDescription::parse(text, "Library.xml");
    if (!lib.ok()) {
        if (lib.error().rfind("Library.xml", 0) != 0) __builtin_trap();
        return 0;
    }
    bool pathKnown = false;
    for (const auto& d : lib->directories()) pathKnown |= d.path == lib->texturePath();
    if (!pathKnown) __builtin_trap();
    for (const auto& e : lib->entries()) {
        if (lib->find(e.name) != &e) __builtin_trap();
        if (e.isAtlas() && e.xml.empty()) __builtin_trap();
    }
    return 0;
}
