// Stage 3, level 2: the red dragon that shoots at the target, and the pieces
// of the shot that level 3's red dragons share (breath frames, mouth glow,
// fireball, shadow).
// Sizes: the body frames "Dragon_Red_Base", "Dragon_Red_Jump_Cut_0001" and
// "Dragon_Breath_" are all 250 x 205 with the feet at the middle of the bottom
// edge, so that at the level's scale 0.6 the shoulders sit where the wing
// offsets put them (about 95 above the feet) and one frame swaps for another
// in place; the mouth glow uses the same frame. "Target" is 110 x 200 with the
// bull's eye at (58, 100), where the level scores a centre hit (y 340).
#include <cmath>
#include <string>

#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

constexpr int kBodyW = 250, kBodyH = 205;
constexpr double kSize = 190;
constexpr double kMouthX = 214, kMouthY = 70;

void redDragon(cairo_t* cr, Wings wings, Mouth mouth, Eyes eyes, double squash) {
    DragonLook look;
    look.wings = wings;
    look.mouth = mouth;
    look.eyes = eyes;
    look.squashX = squash;
    look.squashY = 2 - squash;
    look.breath = mouth == Mouth::Fire ? 0.5 : 0;
    dragon(cr, kBodyW / 2.0 - 8, kBodyH - 4 - kSize / 2, kSize, Kin::Red, look);
}

void fireBall(cairo_t* cr, int i) {
    speedLines(cr, 34, 50, 40, 3);
    cairo_save(cr);
    cairo_translate(cr, 70, 50);
    cairo_rotate(cr, -kPi / 2);
    flame(cr, 0, 20 + i % 2 * 2, 64, 80, 0.23 * i, 4);
    cairo_restore(cr);
    cairo_arc(cr, 74, 50, 20, 0, 2 * kPi);
    cairo_pattern_t* g = cairo_pattern_create_radial(74, 50, 2, 74, 50, 20);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgb(g, 1, 1, 0.75, 0.2);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

[[maybe_unused]] const bool kRegistered = registerFrames("GamePlay03Atlas", [](FrameSink& s) {
    s.add("Dragon_Red_Base", kBodyW, kBodyH,
          [](cairo_t* cr) { redDragon(cr, Wings::None, Mouth::Grin, Eyes::Open, 1.0); });
    s.add("Dragon_Red_Jump_Cut_0001", kBodyW, kBodyH,
          [](cairo_t* cr) { redDragon(cr, Wings::Folded, Mouth::Smile, Eyes::Open, 1.0); });
    s.addAnimation("Dragon_Breath_", 2, kBodyW, kBodyH, [](cairo_t* cr, int i, int) {
        if (i == 0)
            redDragon(cr, Wings::Folded, Mouth::Open, Eyes::Closed, 1.06);
        else
            redDragon(cr, Wings::Folded, Mouth::Fire, Eyes::Angry, 0.96);
    });
    s.addAnimation("Dragon_Red_Wing_Left_", 3, kFlapWingW, kFlapWingH,
                   [](cairo_t* cr, int i, int) { flapWing(cr, i, 1, Kin::Red); });
    s.addAnimation("Dragon_Red_Wing_Right_", 3, kFlapWingW, kFlapWingH,
                   [](cairo_t* cr, int i, int) { flapWing(cr, i, -1, Kin::Red); });
    s.add("FireBreath_BreatheIn_Charging", kBodyW, kBodyH,
          [](cairo_t* cr) { mouthGlow(cr, kMouthX, kMouthY, 34, 26, 3.5); });
    s.addAnimation("Fire_Ball_", 4, 120, 100, [](cairo_t* cr, int i, int) { fireBall(cr, i); });
    s.add("Shadow", kShadowW, kShadowH, groundShadow);
    s.add("Tree_Branch", 140, 70, [](cairo_t* cr) {
        cairo_move_to(cr, 0, 34);
        cairo_curve_to(cr, 50, 30, 90, 36, 150, 28);
        tube(cr, 26, hex(0x8B5A2B), 4);
        for (int k = 0; k < 3; ++k) {
            cairo_save(cr);
            cairo_translate(cr, 60 + k * 30, 14 + (k % 2) * 36);
            cairo_rotate(cr, k % 2 ? 0.5 : -0.5);
            ellipsePath(cr, 0, 0, 13, 7);
            fillShaded(cr, hex(0x58B03C), 3);
            cairo_restore(cr);
        }
    });
    s.add("Target", 110, 200, [](cairo_t* cr) {
        // A round board seen a little from the side: narrow and tall.
        const Rgb rings[5] = {hex(0xF4F1E8), hex(0xE23B2E), hex(0xF4F1E8), hex(0xE23B2E),
                              hex(0xF9D34A)};
        for (int k = 0; k < 5; ++k) {
            const double f = 1 - k * 0.19;
            ellipsePath(cr, 58, 100, 48 * f, 96 * f);
            if (k == 0)
                fillShaded(cr, rings[k], 5);
            else
                fillFlat(cr, rings[k], 3);
        }
    });
    s.add("FirePoint", 60, 60, [](cairo_t* cr) { flame(cr, 30, 56, 40, 52, 0.3); });
    s.add("Burn", 80, 80, [](cairo_t* cr) {
        Rng rng(37);
        for (int k = 0; k < 9; ++k) {
            const double a = k * 2 * kPi / 9, r = rng.range(22, 34);
            cairo_line_to(cr, 40 + std::cos(a) * r, 40 + std::sin(a) * r);
            cairo_line_to(cr, 40 + std::cos(a + 0.35) * 14, 40 + std::sin(a + 0.35) * 14);
        }
        cairo_close_path(cr);
        fillFlat(cr, hex(0x2E211A), 3);
        cairo_arc(cr, 40, 40, 10, 0, 2 * kPi);
        fillFlat(cr, hex(0xF7941D), 0);
    });
    s.addAnimation("Number_", 11, 140, 60, [](cairo_t* cr, int i, int) {
        label(cr, i == 0 ? std::string("0") : "+" + std::to_string(10 * i), 70, 30, 46,
              hex(0xF9D34A));
    });
});

}  // namespace
