#pragma once
// The game's one bitmap font, "DragonFont", rendered from an outline font with FreeType.
#include <string>

#include "MediaFile.h"

namespace mediagen {

// Renders printable ASCII (32..126) at 64 px as white glyphs with a dark outline baked in,
// packs them into one page "DragonFontTexture.png" and describes them as AngelCode BMFont XML.
// Throws std::runtime_error when the font cannot be loaded or lacks a glyph.
FontFiles makeBitmapFont(const std::string& fontPath);

}  // namespace mediagen
