#pragma once
// A bitmap font: glyph rectangles on one page texture, with offsets, advances,
// a line height and kerning, all at the font's own size.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Texture.h"

namespace ek {

struct Glyph {
    int id = 0;
    TexturePtr texture;  // the glyph's region of the page
    float xOffset = 0, yOffset = 0, xAdvance = 0;
};

class BitmapFont {
  public:
    BitmapFont(std::string name, float size, float lineHeight, float base)
        : name_(std::move(name)), size_(size), lineHeight_(lineHeight), base_(base) {}

    const std::string& name() const { return name_; }
    float size() const { return size_; }
    float lineHeight() const { return lineHeight_; }
    float base() const { return base_; }

    void addGlyph(Glyph g) { glyphs_[g.id] = std::move(g); }
    void addKerning(int first, int second, float amount) { kerning_[{first, second}] = amount; }
    const Glyph* glyph(int id) const;
    float kerning(int first, int second) const;

    // Fonts by name, for text fields; a run's fonts go with its runtime.
    static void registerFont(const std::shared_ptr<BitmapFont>& font);
    static void unregisterAll();
    static std::shared_ptr<BitmapFont> find(const std::string& name);

  private:
    std::string name_;
    float size_, lineHeight_, base_;
    std::unordered_map<int, Glyph> glyphs_;
    std::map<std::pair<int, int>, float> kerning_;
};

}  // namespace ek
