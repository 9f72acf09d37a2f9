#pragma once
// A text field laid out from a registered bitmap font, scaled from the font's
// own size to the field's size. "\n" breaks lines; longer lines wrap at spaces
// to the field's width.
#include <vector>

#include "engine/BitmapFont.h"
#include "engine/DisplayObject.h"

namespace ek {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

class TextField : public DisplayObject {
  public:
    TextField(float width, float height, std::string text, std::string fontName = "DragonFont",
              float fontSize = 30, unsigned color = 0xFFFFFF);

    const std::string& text() const { return text_; }
    void setText(std::string t);
    float fontSize() const { return fontSize_; }
    void setFontSize(float s);
    unsigned color() const { return color_; }
    void setColor(unsigned c) { color_ = c; }
    const std::string& fontName() const { return fontName_; }
    void setFontName(std::string n);
    HAlign hAlign() const { return hAlign_; }
    VAlign vAlign() const { return vAlign_; }
    void setHAlign(HAlign a);
    void setVAlign(VAlign a);
    // A dark rim of `width` points drawn round the glyphs, beneath them, so
    // that a line reads on pale and busy backgrounds alike (0: none).
    void setOutline(unsigned color, float width) {
        outlineColor_ = color;
        outlineWidth_ = width;
    }
    float outlineWidth() const { return outlineWidth_; }
    unsigned outlineColor() const { return outlineColor_; }
    float fieldWidth() const { return width_; }
    float fieldHeight() const { return height_; }

    struct PlacedGlyph {
        const Glyph* glyph;
        float x, y, w, h;  // in the field's coordinates
    };
    // The laid-out glyphs (recomputed when text, size or alignment changed).
    const std::vector<PlacedGlyph>& layout() const;
    // Bounds of the laid-out glyphs in the field's coordinates.
    Rect textBounds() const;

    Rect localBounds() const override { return Rect{0, 0, width_, height_}; }
    const char* className() const override { return "TextField"; }

  protected:
    void drawContent(RenderSink& sink, const Matrix& world, float alpha) const override;

  private:
    float width_, height_;
    std::string text_;
    std::string fontName_;
    float fontSize_;
    unsigned color_;
    unsigned outlineColor_ = 0;
    float outlineWidth_ = 0;
    HAlign hAlign_ = HAlign::Center;
    VAlign vAlign_ = VAlign::Center;
    mutable std::vector<PlacedGlyph> layout_;
    mutable bool dirty_ = true;
    mutable std::shared_ptr<BitmapFont> font_;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace ek
