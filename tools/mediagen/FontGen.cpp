#include "FontGen.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace mediagen {

namespace {

constexpr int kFontSize = 64;
constexpr int kFirstChar = 32;
constexpr int kLastChar = 126;
constexpr int kOutline = 3;         // px of dark rim around every glyph
constexpr int kPad = kOutline + 1;  // room for the rim's soft edge
constexpr int kSpacing = 2;         // empty texels between cells, against filtering bleed
// Every text field in the game is as tall as its font size, and the tutorial fits three lines
// into three times the size, so the line height is the size itself rather than the face's
// looser natural spacing. The baseline sits where caps and descenders both fit the line.
constexpr int kLineHeight = kFontSize;
constexpr int kBase = 50;
// Outline colour: a warm near-black that reads on the bright backgrounds and the dark ones.
constexpr unsigned char kRim[3] = {28, 20, 24};

struct Glyph {
    int id = 0;
    int width = 0;  // cell size including the rim
    int height = 0;
    int left = 0;  // pen-relative position of the cell's top left corner
    int top = 0;
    int advance = 0;
    std::vector<unsigned char> rgba;  // width * height * 4
    int x = 0;                        // place on the page
    int y = 0;
};

struct FreeTypeDeleter {
    void operator()(FT_Library lib) const { FT_Done_FreeType(lib); }
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using LibraryPtr = std::unique_ptr<std::remove_pointer_t<FT_Library>, FreeTypeDeleter>;
using FacePtr = std::unique_ptr<std::remove_pointer_t<FT_Face>, FreeTypeDeleter>;

// Coverage of the glyph's own pixels and of the rim: the rim is the coverage grown by a disc,
// with a one-pixel soft edge, and the white fill is laid over it.
std::vector<unsigned char> bakeOutline(const std::vector<float>& fill, int w, int h) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4);
    const int reach = kOutline + 1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float rim = 0.0f;
            for (int dy = -reach; dy <= reach; ++dy) {
                const int sy = y + dy;
                if (sy < 0 || sy >= h) continue;
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int sx = x + dx;
                    if (sx < 0 || sx >= w) continue;
                    const float weight = std::clamp(
                        kOutline + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f,
                        1.0f);
                    rim = std::max(rim, fill[static_cast<std::size_t>(sy) * w + sx] * weight);
                }
            }
            const float f = fill[static_cast<std::size_t>(y) * w + x];
            const float alpha = f + rim * (1.0f - f);
            unsigned char* px = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            for (int c = 0; c < 3; ++c) {
                // Fully transparent texels keep the rim colour so filtering never shows a halo.
                const float value =
                    alpha > 0.0f ? (255.0f * f + kRim[c] * rim * (1.0f - f)) / alpha : kRim[c];
                px[c] = static_cast<unsigned char>(std::lround(std::clamp(value, 0.0f, 255.0f)));
            }
            px[3] = static_cast<unsigned char>(std::lround(alpha * 255.0f));
        }
    }
    return rgba;
}

Glyph renderGlyph(FT_Face face, int id) {
    if (FT_Load_Char(face, static_cast<FT_ULong>(id), FT_LOAD_RENDER) != 0) {
        throw std::runtime_error("makeBitmapFont: cannot render character " + std::to_string(id));
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bmp = slot->bitmap;
    Glyph g;
    g.id = id;
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    if (bmp.width == 0 || bmp.rows == 0) return g;  // the space
    if (bmp.pixel_mode != FT_PIXEL_MODE_GRAY) {
        throw std::runtime_error("makeBitmapFont: unexpected bitmap format for character " +
                                 std::to_string(id));
    }
    const int bw = static_cast<int>(bmp.width);
    const int bh = static_cast<int>(bmp.rows);
    g.width = bw + 2 * kPad;
    g.height = bh + 2 * kPad;
    g.left = slot->bitmap_left - kPad;
    g.top = slot->bitmap_top + kPad;
    std::vector<float> fill(static_cast<std::size_t>(g.width) * g.height, 0.0f);
    const float scale = 1.0f / static_cast<float>(std::max(1, static_cast<int>(bmp.num_grays) - 1));
    for (int y = 0; y < bh; ++y) {
        const unsigned char* row =
            bmp.pitch >= 0 ? bmp.buffer + static_cast<std::ptrdiff_t>(y) * bmp.pitch
                           : bmp.buffer + static_cast<std::ptrdiff_t>(bh - 1 - y) * -bmp.pitch;
        for (int x = 0; x < bw; ++x) {
            fill[static_cast<std::size_t>(y + kPad) * g.width + x + kPad] = row[x] * scale;
        }
    }
    g.rgba = bakeOutline(fill, g.width, g.height);
    return g;
}

// Shelf packing, tallest first; returns the used height for a page of the given width.
int pack(std::vector<Glyph*>& order, int pageWidth) {
    int x = kSpacing;
    int y = kSpacing;
    int shelf = 0;
    for (Glyph* g : order) {
        if (g->width == 0) {
            g->x = 0;
            g->y = 0;
            continue;
        }
        if (x + g->width + kSpacing > pageWidth) {
            x = kSpacing;
            y += shelf + kSpacing;
            shelf = 0;
        }
        if (g->width + 2 * kSpacing > pageWidth) return -1;
        g->x = x;
        g->y = y;
        x += g->width + kSpacing;
        shelf = std::max(shelf, g->height);
    }
    return y + shelf + kSpacing;
}

int nextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return p;
}

std::string xmlChar(const Glyph& g) {
    // BMFont measures yoffset from the top of the line, which lies kBase above the baseline.
    return "    <char id=\"" + std::to_string(g.id) + "\" x=\"" + std::to_string(g.x) + "\" y=\"" +
           std::to_string(g.y) + "\" width=\"" + std::to_string(g.width) + "\" height=\"" +
           std::to_string(g.height) + "\" xoffset=\"" + std::to_string(g.width ? g.left : 0) +
           "\" yoffset=\"" + std::to_string(g.width ? kBase - g.top : 0) + "\" xadvance=\"" +
           std::to_string(g.advance) + "\" page=\"0\" chnl=\"15\"/>\n";
}

void appendPngBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

FontFiles makeBitmapFont(const std::string& fontPath) {
    FT_Library rawLib = nullptr;
    if (FT_Init_FreeType(&rawLib) != 0) throw std::runtime_error("makeBitmapFont: FreeType failed");
    LibraryPtr lib(rawLib);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(lib.get(), fontPath.c_str(), 0, &rawFace) != 0) {
        throw std::runtime_error("makeBitmapFont: cannot load font file '" + fontPath + "'");
    }
    FacePtr face(rawFace);
    if (FT_Set_Pixel_Sizes(face.get(), 0, kFontSize) != 0) {
        throw std::runtime_error("makeBitmapFont: font '" + fontPath + "' is not scalable");
    }

    std::vector<Glyph> glyphs;
    for (int id = kFirstChar; id <= kLastChar; ++id) {
        if (FT_Get_Char_Index(face.get(), static_cast<FT_ULong>(id)) == 0 && id != kFirstChar) {
            throw std::runtime_error("makeBitmapFont: font '" + fontPath + "' has no glyph for '" +
                                     std::string(1, static_cast<char>(id)) + "'");
        }
        glyphs.push_back(renderGlyph(face.get(), id));
        // The rim would otherwise touch the next letter's fill.
        glyphs.back().advance += kOutline - 1;
    }

    std::vector<Glyph*> order;
    for (Glyph& g : glyphs) order.push_back(&g);
    std::stable_sort(order.begin(), order.end(),
                     [](const Glyph* a, const Glyph* b) { return a->height > b->height; });
    // The smallest power-of-two page, no taller than wide, that holds every glyph.
    int pageWidth = 0;
    int pageHeight = 0;
    for (int w = 128; w <= 4096; w *= 2) {
        const int used = pack(order, w);
        if (used < 0) continue;
        const int h = nextPowerOfTwo(used);
        if (h <= w && (pageWidth == 0 || w * h < pageWidth * pageHeight)) {
            pageWidth = w;
            pageHeight = h;
        }
    }
    if (pageWidth == 0) throw std::runtime_error("makeBitmapFont: glyphs do not fit a page");
    pack(order, pageWidth);

    std::vector<unsigned char> page(static_cast<std::size_t>(pageWidth) * pageHeight * 4, 0);
    for (std::size_t i = 0; i < page.size(); i += 4) {
        page[i] = kRim[0];
        page[i + 1] = kRim[1];
        page[i + 2] = kRim[2];
    }
    for (const Glyph& g : glyphs) {
        for (int y = 0; y < g.height; ++y) {
            std::copy_n(&g.rgba[static_cast<std::size_t>(y) * g.width * 4], g.width * 4,
                        &page[(static_cast<std::size_t>(g.y + y) * pageWidth + g.x) * 4]);
        }
    }

    FontFiles files;
    if (stbi_write_png_to_func(appendPngBytes, &files.png, pageWidth, pageHeight, 4, page.data(),
                               pageWidth * 4) == 0) {
        throw std::runtime_error("makeBitmapFont: PNG encoding failed");
    }

    std::string xml = "<?xml version=\"1.0\"?>\n<font>\n";
    xml += "  <info face=\"DragonFont\" size=\"" + std::to_string(kFontSize) +
           "\" bold=\"1\" italic=\"0\" charset=\"\" unicode=\"0\" stretchH=\"100\" smooth=\"1\" "
           "aa=\"1\" padding=\"0,0,0,0\" spacing=\"" +
           std::to_string(kSpacing) + "," + std::to_string(kSpacing) + "\" outline=\"" +
           std::to_string(kOutline) + "\"/>\n";
    xml += "  <common lineHeight=\"" + std::to_string(kLineHeight) + "\" base=\"" +
           std::to_string(kBase) + "\" scaleW=\"" + std::to_string(pageWidth) + "\" scaleH=\"" +
           std::to_string(pageHeight) +
           "\" pages=\"1\" packed=\"0\" alphaChnl=\"0\" redChnl=\"0\" greenChnl=\"0\" "
           "blueChnl=\"0\"/>\n";
    xml += "  <pages>\n    <page id=\"0\" file=\"DragonFontTexture.png\"/>\n  </pages>\n";
    xml += "  <chars count=\"" + std::to_string(glyphs.size()) + "\">\n";
    for (const Glyph& g : glyphs) xml += xmlChar(g);
    xml += "  </chars>\n";

    // FreeType only reads the classic kerning table; fonts with GPOS kerning alone give none.
    std::vector<std::string> kernings;
    if (FT_HAS_KERNING(face.get())) {
        for (int a = kFirstChar; a <= kLastChar; ++a) {
            const FT_UInt ia = FT_Get_Char_Index(face.get(), static_cast<FT_ULong>(a));
            for (int b = kFirstChar; b <= kLastChar; ++b) {
                const FT_UInt ib = FT_Get_Char_Index(face.get(), static_cast<FT_ULong>(b));
                FT_Vector delta{};
                if (FT_Get_Kerning(face.get(), ia, ib, FT_KERNING_DEFAULT, &delta) != 0) continue;
                const long amount = (delta.x + 32) >> 6;
                if (amount == 0) continue;
                kernings.push_back("    <kerning first=\"" + std::to_string(a) + "\" second=\"" +
                                   std::to_string(b) + "\" amount=\"" + std::to_string(amount) +
                                   "\"/>\n");
            }
        }
    }
    xml += "  <kernings count=\"" + std::to_string(kernings.size()) + "\">\n";
    for (const std::string& k : kernings) xml += k;
    xml += "  </kernings>\n</font>\n";
    files.xml.assign(xml.begin(), xml.end());
    return files;
}

}  // namespace mediagen
