#pragma once
// A two-state button. A touch that begins on it shows the pressed texture (or,
// with none, shrinks it slightly about its centre); ending the touch over the
// button sends "triggered", which bubbles.
#include "engine/DisplayObject.h"
#include "engine/Texture.h"

namespace ek {

class Button : public DisplayObject {
  public:
    explicit Button(TexturePtr up, TexturePtr down = nullptr);

    const TexturePtr& upTexture() const { return up_; }
    const TexturePtr& downTexture() const { return down_; }
    void setUpTexture(TexturePtr t) { up_ = std::move(t); }
    void setDownTexture(TexturePtr t) { down_ = std::move(t); }
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    bool isPressed() const { return pressed_; }

    Rect localBounds() const override;
    const char* className() const override { return "Button"; }
    std::string textureName() const override { return up_ ? up_->name() : std::string(); }

  protected:
    void drawContent(RenderSink& sink, const Matrix& world, float alpha) const override;

  private:
    void onTouch(Event& e);
    TexturePtr up_, down_;
    bool enabled_ = true;
    bool pressed_ = false;
};

using ButtonPtr = std::shared_ptr<Button>;

}  // namespace ek
