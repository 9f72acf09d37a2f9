// Any bytes given as the bitmap-font description must give a font or an error;
// accepted glyphs must lie inside their page.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "assets/BitmapFontDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto font = emberkin::BitmapFontDescription::parse(text, "Font.fnt");
    if (!font.ok()) {
        if (font.error().rfind("Font.fnt", 0) != 0) __builtin_trap();
        return 0;
    }
    if (font->pages().empty()) __builtin_trap();
    for (const auto& [id, g] : font->glyphs()) {
        if (g.id != id || g.x + g.width > font->scaleW() || g.y + g.height > font->scaleH()) {
            __builtin_trap();
        }
        if (g.page < 0 || g.page >= int(font->pages().size())) __builtin_trap();
    }
    return 0;
}
