/*
 * Turns touches on a button into a pressed state and a "triggered" event, and draws according to
 * that state. The constructor hooks up onTouch, which sets pressed_, and drawContent reads it to
 * choose a texture or shrink the only one.
 */
#include "engine/Button.h"

#include "engine/Image.h"
#include "engine/TouchEvent.h"

namespace ek {

namespace {
constexpr float kPressedScale = 0.9f;
}

Button::Button(TexturePtr up, TexturePtr down) : up_(std::move(up)), down_(std::move(down)) {
    addEventListener(events::kTouch, [this](Event& e) { onTouch(e); });
}

void Button::setEnabled(bool e) {
    enabled_ = e;
    // onTouch ignores touches while disabled, so a press under way would otherwise stay shown.
    if (!e) pressed_ = false;
}

Rect Button::localBounds() const {
    if (!up_) return Rect{};
    return Rect{0, 0, up_->width(), up_->height()};
}

void Button::onTouch(Event& e) {
    auto& te = static_cast<TouchEvent&>(e);
    if (!enabled_ || !te.interactsWith(this)) return;
    switch (te.phase()) {
        case TouchPhase::Began:
            pressed_ = true;
            break;
        case TouchPhase::Moved:
            // Sliding off releases the look, and sliding back restores it.
            pressed_ = te.isOver(this);
            break;
        case TouchPhase::Ended: {
            bool over = te.isOver(this);
            // Cleared before dispatch, so handlers find the button released.
            pressed_ = false;
            if (over) dispatchEventWith(events::kTriggered, true);
            break;
        }
    }
}

void Button::drawContent(RenderSink& sink, const Matrix& world, float alpha) const {
    const TexturePtr& tex = (pressed_ && down_) ? down_ : up_;
    if (!tex) return;
    if (pressed_ && !down_) {
        float w = tex->width(), h = tex->height();
        // At width 100 the left edge goes from 0 to -50, -45 and then 5.
        Matrix m = Matrix::translation(-w / 2, -h / 2)
                       .then(Matrix::scaling(kPressedScale, kPressedScale))
                       .then(Matrix::translation(w / 2, h / 2))
                       .then(world);
        drawTextureQuad(sink, *tex, m, alpha, 0xFFFFFF, 0, 0, w, h);
    } else {
        drawTextureQuad(sink, *tex, world, alpha, 0xFFFFFF, 0, 0, tex->width(), tex->height());
    }
}

}  // namespace ek
