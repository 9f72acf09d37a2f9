/*
 * Reads the XML form of a bitmap font into pages, glyphs and kerning pairs, and looks glyphs and
 * kernings up by code point. Parsing goes in a fixed order because each step sets limits for the
 * next: the common metrics give the page count and page size, the page count bounds the ids of
 * pages and glyphs, and the page size bounds the glyph rectangles. After each group the reader's
 * state is checked, so the first error ends the parse and no half-filled font is returned.
 */
#include "assets/BitmapFontDescription.h"

#include <cstring>
#include <optional>

#include "assets/XmlLimits.h"
#include "engine/PictureSize.h"

namespace emberkin {

namespace {

// The highest Unicode code point; glyph ids and both halves of a kerning pair are held to it.
constexpr std::int64_t kMaxCodePoint = 0x10FFFF;
// Offsets and advances are small in any sane font; this bound only keeps layout
// arithmetic far from overflow.
constexpr std::int64_t kMaxMetric = 4 * ek::kMaxImageSide;

// Calls `f` for every element named `item`, whether it sits in its BMFont container
// (<pages>, <chars>, <kernings>) or directly under the root.
template <class F>
void forEachItem(const pugi::xml_node& root, const char* container, const char* item, F f) {
    // Both layouts may be mixed in one document, and repeated containers are all visited, in
    // document order. A false from the callback ends the whole walk, not just the current
    // container.
    for (pugi::xml_node child : root.children()) {
        if (std::strcmp(child.name(), item) == 0) {
            if (!f(child)) return;
        } else if (std::strcmp(child.name(), container) == 0) {
            for (pugi::xml_node n : child.children(item)) {
                if (!f(n)) return;
            }
        }
    }
}

}  // namespace

ReadResult<BitmapFontDescription> BitmapFontDescription::parse(std::string_view text,
                                                               const std::string& fileName) {
    using Result = ReadResult<BitmapFontDescription>;
    pugi::xml_document doc;
    if (std::string e = xml::load(doc, text, fileName); !e.empty()) return Result::failure(e);
    pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "font") != 0) {
        return Result::failure(fileName + ": root element is <" + std::string(root.name()) +
                               ">, expected <font>");
    }
    pugi::xml_node info = root.child("info"), common = root.child("common");
    if (!info) return Result::failure(fileName + ": no <info> element");
    if (!common) return Result::failure(fileName + ": no <common> element");

    BitmapFontDescription font;
    xml::AttributeReader read(fileName, text);
    const std::int64_t side = ek::kMaxImageSide;
    int pageCount = 0;
    // The chain stops at the first attribute that fails. The page count is capped here, before it
    // sizes the vector below.
    if (!read.text(info, "face", font._face) ||
        !read.integer(info, "size", -kMaxMetric, kMaxMetric, font._size) ||
        !read.integer(common, "lineHeight", 0, kMaxMetric, font._lineHeight) ||
        !read.integer(common, "base", 0, kMaxMetric, font._base) ||
        !read.integer(common, "scaleW", 1, side, font._scaleW) ||
        !read.integer(common, "scaleH", 1, side, font._scaleH) ||
        !read.integer(common, "pages", 1, kMaxPages, pageCount)) {
        return Result::failure(read.error());
    }

    // One slot per page id, so pages may be listed in any order. An empty slot tells a missing
    // page from one already given, which a plain string could not do if the file name were empty.
    std::vector<std::optional<std::string>> files(static_cast<std::size_t>(pageCount));
    forEachItem(root, "pages", "page", [&](const pugi::xml_node& n) {
        int id = 0;
        std::string file;
        if (!read.integer(n, "id", 0, pageCount - 1, id) || !read.path(n, "file", file)) {
            return false;
        }
        if (files[std::size_t(id)])
            return read.fail(n, "page " + std::to_string(id) + " appears twice");
        files[std::size_t(id)] = std::move(file);
        return true;
    });
    if (!read.ok()) return Result::failure(read.error());
    // Duplicates were refused above, so only gaps are left to find: a count of 2 with just id 0
    // listed fails on id 1. Pushing by rising id makes each page's position equal its id.
    for (int id = 0; id < pageCount; ++id) {
        if (!files[std::size_t(id)]) {
            return Result::failure(fileName + ": no <page> with id " + std::to_string(id));
        }
        font._pages.push_back(BitmapFontPage{id, std::move(*files[std::size_t(id)])});
    }

    forEachItem(root, "chars", "char", [&](const pugi::xml_node& n) {
        BitmapGlyph g;
        // Width and height may be 0, as for a space, which has no pixels and only advances the
        // pen.
        if (!read.integer(n, "id", 0, kMaxCodePoint, g.id) || !read.integer(n, "x", 0, side, g.x) ||
            !read.integer(n, "y", 0, side, g.y) || !read.integer(n, "width", 0, side, g.width) ||
            !read.integer(n, "height", 0, side, g.height) ||
            !read.integer(n, "xoffset", -kMaxMetric, kMaxMetric, g.xoffset) ||
            !read.integer(n, "yoffset", -kMaxMetric, kMaxMetric, g.yoffset) ||
            !read.integer(n, "xadvance", -kMaxMetric, kMaxMetric, g.xadvance) ||
            !read.integer(n, "page", 0, pageCount - 1, g.page)) {
            return false;
        }
        // The right and bottom edges are exclusive: on a page 256 wide, x 250 with width 6 fits
        // and width 7 does not.
        if (g.x + g.width > font._scaleW || g.y + g.height > font._scaleH) {
            return read.fail(n, "glyph " + std::to_string(g.id) + " lies outside the " +
                                    std::to_string(font._scaleW) + " x " +
                                    std::to_string(font._scaleH) + " page");
        }
        if (!font._glyphs.emplace(g.id, g).second) {
            return read.fail(n, "glyph " + std::to_string(g.id) + " appears twice");
        }
        return true;
    });
    // A failed callback only stops the walk, so the error has to be picked up here before the
    // kernings are read.
    if (!read.ok()) return Result::failure(read.error());

    forEachItem(root, "kernings", "kerning", [&](const pugi::xml_node& n) {
        int first = 0, second = 0, amount = 0;
        if (!read.integer(n, "first", 0, kMaxCodePoint, first) ||
            !read.integer(n, "second", 0, kMaxCodePoint, second) ||
            !read.integer(n, "amount", -kMaxMetric, kMaxMetric, amount)) {
            return false;
        }
        // The pair is ordered, so 65, 86 and 86, 65 are separate entries and may both appear.
        // Neither id is required to have a glyph.
        if (!font._kernings.emplace(std::pair{first, second}, amount).second) {
            return read.fail(n, "kerning " + std::to_string(first) + ", " + std::to_string(second) +
                                    " appears twice");
        }
        return true;
    });
    if (!read.ok()) return Result::failure(read.error());
    return Result::success(std::move(font));
}

// The pointer leads into the font's own map and must not outlive the font.
const BitmapGlyph* BitmapFontDescription::glyph(int id) const {
    auto it = _glyphs.find(id);
    return it == _glyphs.end() ? nullptr : &it->second;
}

// A pair listed with amount 0 gives the same answer as one not listed; kernings() tells them
// apart.
int BitmapFontDescription::kerning(int first, int second) const {
    auto it = _kernings.find({first, second});
    return it == _kernings.end() ? 0 : it->second;
}

}  // namespace emberkin
