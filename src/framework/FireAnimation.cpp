/*
 * Gives each particle a random look, size, angle and drift as it is built, then moves, spins and
 * fades it on every frame event until its alpha reaches zero and it leaves its parent.
 */
#include "framework/FireAnimation.h"

#include <numbers>

#include "assets/Assets.h"
#include "engine/Runtime.h"
#include "framework/Pictures.h"

namespace emberkin {

FireAnimation::FireAnimation() {
    setName("FireAnimation");
    untouchable(*this);
}

void FireAnimation::onBuild() {
    auto& rnd = ek::rt().random();
    auto frames = Assets::frames("DragonAtlas", "FireParticles_");
    // The index is clamped to the last frame, so a single frame also works.
    int pick = rnd.uniform(2);
    ek::TexturePtr tex =
        frames.empty() ? nullptr : frames[std::min<std::size_t>(pick, frames.size() - 1)];
    _fireParticle = std::make_shared<ek::Image>(tex);
    pivoted(_fireParticle, kCentre);
    addChild(_fireParticle);
    float scale = float(0.5 + rnd.real() * 0.5);
    setScale(scale);
    setRotation(float(rnd.real() * 2 * std::numbers::pi));
    _xMove = int(rnd.real() * 10 - 5);    // -4 to 4, cut toward zero
    _yMove = int(-(rnd.real() * 6) - 3);  // -8 to -3
}

void FireAnimation::onEnter() {
    onEnterFrame([this] { onFrame(); });
}

void FireAnimation::onFrame() {
    // The fall outgrows the upward drift: with _yMove at -8, the step reaches zero after 40 frames
    // (40 * 0.2 = 8), then points down.
    _yDown += 0.2f;
    setX(x() + float(_xMove));
    setY(y() + float(_yMove) + _yDown);
    setRotation(rotation() + (_xMove > 0 ? 0.1f : -0.1f));
    setAlpha(alpha() - 0.005f);
    if (alpha() <= 0) removeFromParent();
}

}  // namespace emberkin
