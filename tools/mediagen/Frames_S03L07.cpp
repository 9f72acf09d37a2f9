// Stage 3, level 7: the black dragon that vanishes in smoke and the smoke
// itself ("GamePlay03Atlas").
// Sizes the level relies on:
// - "Dragon_Black_Poof_Cut_" 3 frames of 150 x 172 (whole dragon, fading into
//   puffs, gone): the level centres the dragon 158 points above the ground and
//   a rank's stump top lies 72 + 48 r above it, so the feet are 86 points below
//   the centre, on the frame's bottom edge. 150 wide keeps the dragon (at 10
//   points off its stump's centre) clear of the next stump's logs 150 away, so
//   taps meant for a stump never land on the dragon. Three frames: the
//   reappearing clip drops the third and plays "gone" then "whole".
//   Every dragon of this atlas uses the same box, so the guessing level's
//   bushes hide them all alike.
// - "Black_Smoke_Puff_" 4 frames of 200 x 200 (dense cloud to thin wisps),
//   centred on the dragon; played backwards it closes in.
#include <cmath>

#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

constexpr int kW = 150, kH = 172;
constexpr double kSize = 124;
constexpr double kCx = kW / 2.0, kCy = kH - kSize / 2;

void blackPoof(cairo_t* cr, int i, int) {
    DragonLook look;
    look.mouth = Mouth::Grin;
    if (i == 0) {
        dragon(cr, kCx, kCy, kSize, Kin::Black, look);
        return;
    }
    if (i == 1) {
        cairo_push_group(cr);
        look.eyes = Eyes::Happy;
        look.squashY = 0.8;
        dragon(cr, kCx, kCy, kSize, Kin::Black, look);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.6);
        smokePuff(cr, kCx - 34, kCy + 30, 26, 0.2, hex(0x8a80b0));
        smokePuff(cr, kCx + 36, kCy + 18, 22, 0.3, hex(0x8a80b0));
        smokePuff(cr, kCx, kCy - 30, 24, 0.25, hex(0x9a90c8));
        return;
    }
    for (int k = 0; k < 5; ++k)
        star(cr, kCx - 44 + k * 22, kCy - 10 + (k % 2) * 34, 9, hex(0xc8b8ff), 4, 2, 0.4);
}

void blackSmoke(cairo_t* cr, int i, int n) {
    const double t = n > 1 ? double(i) / (n - 1) : 0;
    smokePuff(cr, 100, 104, 74 + t * 18, t, hex(0x6d62a0));
    if (i < 3) smokePuff(cr, 100, 88, 46 - t * 8, t + 0.15, hex(0x9a90c8));
    for (int k = 0; k < 4; ++k) {
        const double a = k * kPi / 2 + 0.8 + t, r = 50 + t * 36;
        star(cr, 100 + std::cos(a) * r, 100 + std::sin(a) * r, 8 * (1 - t * 0.5), hex(0xd9ccff), 4,
             1.5, 0.4);
    }
}

[[maybe_unused]] const bool kRegistered = registerFrames("GamePlay03Atlas", [](FrameSink& s) {
    s.addAnimation("Dragon_Black_Poof_Cut_", 3, kW, kH, blackPoof);
    s.addAnimation("Black_Smoke_Puff_", 4, 200, 200, blackSmoke);
});

}  // namespace
