#pragma once
// Shows a texture or an atlas frame. Its size is the texture's size until scaled.
#include "engine/DisplayObject.h"
#include "engine/Texture.h"

namespace ek {

class Image : public DisplayObject {
  public:
    explicit Image(TexturePtr texture = nullptr) : texture_(std::move(texture)) {}

    const TexturePtr& texture() const { return texture_; }
    void setTexture(TexturePtr t) { texture_ = std::move(t); }
    // Tint multiplied into the texture, 0xRRGGBB.
    unsigned color() const { return color_; }
    void setColor(unsigned c) { color_ = c; }

    Rect localBounds() const override;
    const char* className() const override { return "Image"; }
    std::string textureName() const override { return texture_ ? texture_->name() : std::string(); }

  protected:
    void drawContent(RenderSink& sink, const Matrix& world, float alpha) const override;

  private:
    TexturePtr texture_;
    unsigned color_ = 0xFFFFFF;
};

using ImagePtr = std::shared_ptr<Image>;

// Emits one textured quad for the texture's frame stretched over `w` x `h`
// points at (x, y); of a cropped frame only the kept pixels, where they sit.
void drawTextureQuad(RenderSink& sink, const Texture& tex, const Matrix& world, float alpha,
                     unsigned color, float x, float y, float w, float h);

}  // namespace ek
