// "DockFont": a small digit font kept as an atlas (one frame per glyph, named after the
// character: "0".."9", ":" as "colon", "+" as "plus"), 32 x 44 each.
#include <string>

#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

[[maybe_unused]] const bool kDock = registerFrames("DockFont", [](FrameSink& s) {
    const std::pair<std::string, std::string> glyphs[] = {
        {"0", "0"}, {"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"},     {"5", "5"},
        {"6", "6"}, {"7", "7"}, {"8", "8"}, {"9", "9"}, {"colon", ":"}, {"plus", "+"}};
    for (const auto& [name, ch] : glyphs)
        s.add(name, 32, 44, [ch](cairo_t* cr) { label(cr, ch, 16, 22, 38, hex(0xffe45c)); });
});

}  // namespace
