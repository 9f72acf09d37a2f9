#pragma once
// An AngelCode BMFont description in its XML form: the font's face and metrics,
// its page pictures, the glyph rectangles and the kerning pairs.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/ReadResult.h"

namespace emberkin {

struct BitmapGlyph {
    int id = 0;  // Unicode code point
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int page = 0;
};

struct BitmapFontPage {
    int id = 0;
    std::string file;
};

class BitmapFontDescription {
  public:
    // At most this many pages; the game's font has one.
    static constexpr int kMaxPages = 16;

    // Parses the description read from `fileName`. Every glyph must lie inside its
    // page (scaleW x scaleH), every page id from 0 to pages - 1 must be given once,
    // and glyph ids and kerning pairs must be unique.
    static ReadResult<BitmapFontDescription> parse(std::string_view text,
                                                   const std::string& fileName);

    const std::string& face() const { return _face; }
    int size() const { return _size; }  // negative in BMFont means "match the cell height"
    int lineHeight() const { return _lineHeight; }
    int base() const { return _base; }
    int scaleW() const { return _scaleW; }
    int scaleH() const { return _scaleH; }
    // Sorted by id: pages()[i].id == i.
    const std::vector<BitmapFontPage>& pages() const { return _pages; }
    const std::map<int, BitmapGlyph>& glyphs() const { return _glyphs; }
    // The glyph of that code point, or nullptr.
    const BitmapGlyph* glyph(int id) const;
    // The kerning between two code points, 0 when none is given.
    int kerning(int first, int second) const;
    const std::map<std::pair<int, int>, int>& kernings() const { return _kernings; }

  private:
    std::string _face;
    int _size = 0, _lineHeight = 0, _base = 0, _scaleW = 0, _scaleH = 0;
    std::vector<BitmapFontPage> _pages;
    std::map<int, BitmapGlyph> _glyphs;
    std::map<std::pair<int, int>, int> _kernings;
};

}  // namespace emberkin
