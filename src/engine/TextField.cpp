/*
 * Keeps the current run's bitmap fonts by name and turns a field's text into placed glyphs.
 * Setters that affect placement only mark the field dirty; drawContent and textBounds go through
 * layout(), which finds the font, wraps and aligns the lines and caches the result.
 */
#include "engine/TextField.h"

#include "engine/Image.h"
#include "engine/Runtime.h"

namespace ek {

namespace {
// The fonts of a run belong to its runtime's context.
struct FontRegistry {
    std::map<std::string, std::shared_ptr<BitmapFont>> byName;
};
std::map<std::string, std::shared_ptr<BitmapFont>>& fonts() {
    return Runtime::current().context().get<FontRegistry>().byName;
}
}  // namespace

// The pointer leads into the font's own table, so it is good only while the font lives.
const Glyph* BitmapFont::glyph(int id) const {
    auto it = glyphs_.find(id);
    return it == glyphs_.end() ? nullptr : &it->second;
}

float BitmapFont::kerning(int first, int second) const {
    auto it = kerning_.find({first, second});
    return it == kerning_.end() ? 0 : it->second;
}

// Another font under the same name replaces the first, and fields using that name notice at their
// next layout().
void BitmapFont::registerFont(const std::shared_ptr<BitmapFont>& font) {
    fonts()[font->name()] = font;
}
void BitmapFont::unregisterAll() {
    if (Runtime::hasCurrent()) fonts().clear();
}
std::shared_ptr<BitmapFont> BitmapFont::find(const std::string& name) {
    // Text laid out with no runtime has no fonts.
    if (!Runtime::hasCurrent()) return nullptr;
    auto it = fonts().find(name);
    return it == fonts().end() ? nullptr : it->second;
}

TextField::TextField(float width, float height, std::string text, std::string fontName,
                     float fontSize, unsigned color)
    : width_(width),
      height_(height),
      text_(std::move(text)),
      fontName_(std::move(fontName)),
      fontSize_(fontSize),
      color_(color) {}

void TextField::setText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    dirty_ = true;
}
void TextField::setFontSize(float s) {
    fontSize_ = s, dirty_ = true;
}
void TextField::setFontName(std::string n) {
    fontName_ = std::move(n), dirty_ = true;
}
void TextField::setHAlign(HAlign a) {
    hAlign_ = a, dirty_ = true;
}
void TextField::setVAlign(VAlign a) {
    vAlign_ = a, dirty_ = true;
}

const std::vector<TextField::PlacedGlyph>& TextField::layout() const {
    auto font = BitmapFont::find(fontName_);
    // Catches a font registered, replaced or dropped since the last pass, which no setter sees.
    if (font != font_) dirty_ = true;
    if (!dirty_) return layout_;
    dirty_ = false;
    // Holding the font keeps the glyph pointers in layout_ valid after the registry lets it go. A
    // missing font leaves an empty layout, cached like any other.
    font_ = font;
    layout_.clear();
    if (!font || font->size() <= 0) return layout_;
    float scale = fontSize_ / font->size();
    float lineH = font->lineHeight() * scale;

    // Split into lines, wrapping words that would pass the field's width.
    struct Line {
        std::vector<PlacedGlyph> glyphs;
        float width = 0;
    };
    std::vector<Line> lines(1);
    float x = 0;
    int prev = -1;
    size_t lastSpace = std::string::npos;  // index into current line's glyphs
    float widthAtSpace = 0;
    for (size_t i = 0; i < text_.size(); ++i) {
        // The cast keeps bytes above 127 from turning negative where char is signed; a prev of -1
        // means nothing to kern with.
        int ch = static_cast<unsigned char>(text_[i]);
        if (ch == '\n') {
            lines.emplace_back();
            x = 0, prev = -1, lastSpace = std::string::npos;
            continue;
        }
        const Glyph* g = font->glyph(ch);
        if (!g) g = font->glyph('?');
        if (!g) continue;
        if (prev >= 0) x += font->kerning(prev, ch) * scale;
        Line& line = lines.back();
        if (ch == ' ') {
            lastSpace = line.glyphs.size();
            // The pen before the space, so a line cut here is aligned without it.
            widthAtSpace = x;
        }
        float gw = g->texture ? g->texture->width() * scale : 0;
        float gh = g->texture ? g->texture->height() * scale : 0;
        line.glyphs.push_back({g, x + g->xOffset * scale, g->yOffset * scale, gw, gh});
        x += g->xAdvance * scale;
        line.width = x;
        prev = ch;
        // Checked after each glyph, so a word moves down as soon as it passes the edge. A word
        // with no space before it, or only one that opens the line, runs on past the width.
        if (x > width_ && ch != ' ' && lastSpace != std::string::npos && lastSpace > 0) {
            // Move the word after the last space to a new line.
            Line next;
            float start = 0;
            bool first = true;
            for (size_t k = lastSpace + 1; k < line.glyphs.size(); ++k) {
                PlacedGlyph pg = line.glyphs[k];
                if (first) {
                    // The pen position of the word's first glyph, its own offset taken out. If the
                    // word starts at 70 and x has reached 105, the new line carries on from 35.
                    start = pg.x - pg.glyph->xOffset * scale;
                    first = false;
                }
                pg.x -= start;
                next.glyphs.push_back(pg);
            }
            // Drops the space too. `line` refers into `lines`, so it must be finished with before
            // push_back, which may move the elements.
            line.glyphs.resize(lastSpace);
            line.width = widthAtSpace;
            x -= start;
            next.width = x;
            lines.push_back(std::move(next));
            lastSpace = std::string::npos;
        }
    }
    float totalH = lineH * float(lines.size());
    float y0 = 0;
    // Two lines of 30 in a field 100 high start at 20 when centred and at 40 at the bottom; taller
    // text gets a negative y0.
    if (vAlign_ == VAlign::Center) y0 = (height_ - totalH) / 2;
    if (vAlign_ == VAlign::Bottom) y0 = height_ - totalH;
    for (size_t li = 0; li < lines.size(); ++li) {
        auto& line = lines[li];
        float x0 = 0;
        if (hAlign_ == HAlign::Center) x0 = (width_ - line.width) / 2;
        if (hAlign_ == HAlign::Right) x0 = width_ - line.width;
        for (auto pg : line.glyphs) {
            pg.x += x0;
            pg.y += y0 + lineH * float(li);
            layout_.push_back(pg);
        }
    }
    return layout_;
}

Rect TextField::textBounds() const {
    Rect r;
    for (auto& g : layout()) r = r.united(Rect{g.x, g.y, g.w, g.h});
    return r;
}

void TextField::drawContent(RenderSink& sink, const Matrix& world, float alpha) const {
    if (outlineWidth_ > 0) {
        // The glyphs in the rim's colour, pushed out in eight directions.
        const float d = outlineWidth_, k = outlineWidth_ * 0.7071f;
        // k is d over the square root of 2, so the diagonal copies lie as far out as the straight
        // ones.
        const float offsets[8][2] = {{d, 0}, {-d, 0}, {0, d},  {0, -d},
                                     {k, k}, {-k, k}, {k, -k}, {-k, -k}};
        for (auto& g : layout()) {
            if (!g.glyph->texture) continue;
            for (auto& o : offsets)
                drawTextureQuad(sink, *g.glyph->texture, world, alpha, outlineColor_, g.x + o[0],
                                g.y + o[1], g.w, g.h);
        }
    }
    // A separate pass after all the rims, so that no glyph's rim covers its neighbour's face.
    for (auto& g : layout())
        if (g.glyph->texture)
            drawTextureQuad(sink, *g.glyph->texture, world, alpha, color_, g.x, g.y, g.w, g.h);
}

}  // namespace ek
