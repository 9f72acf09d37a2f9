// Stage 2, level 3: the trees, the fire bar, the charging dragon and its fire.
// The dragon's breath frames, the mouth glow, the fireball, the torch flame and
// the bar are shared with level 4, which draws only its own pieces.
//
// Sizes that decide play:
// - "Tree_Branch_" 110 x 200: trees stand 100 apart from x 530, so the fireball
//   (centre 330 + 600 x fill, then 100 further while it shrinks) first reaches
//   the nearest tree at a fill of about 0.08 and the last one only above 0.9.
// - "Fire_Ball_" 120 x 100: the ball's half width (60) is the reach beyond its
//   centre; an unfilled bar leaves it short of the first tree.
// - "Fire_Torch_" 54 x 90 with the flame's foot at (27, 83): level 4 pivots
//   its marker there.
// - "HatchMeter_*": drawn upright and turned a quarter clockwise by the level,
//   so their height is the bar's length (400 for the base, 398 for the fill).
#include <cmath>

#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

constexpr int kTreeW = 110, kTreeH = 200;
constexpr int kBallW = 120, kBallH = 100;
constexpr int kTorchW = 54, kTorchH = 90;
constexpr int kDragonW = 200, kDragonH = 190;
constexpr double kDragonSize = 168;
// Where the dragon's snout ends in its frames (facing right).
constexpr double kMouthX = 168, kMouthY = 72;

void fireBall(cairo_t* cr, int i) {
    const double cx = kBallW * 0.58, cy = kBallH / 2.0;
    // Tail of flame licking back to the left.
    for (int k = 0; k < 3; ++k) {
        const double wob = std::sin((i + k) * 1.7) * 6;
        cairo_move_to(cr, cx, cy - 34 + k * 4);
        cairo_curve_to(cr, cx - 40, cy - 40 + wob, cx - 56, cy - 10 + k * 8, 4 + k * 6,
                       cy + wob * 0.6);
        cairo_curve_to(cr, cx - 50, cy + 18 - k * 4, cx - 30, cy + 38, cx, cy + 34 - k * 4);
        cairo_close_path(cr);
        const Rgb c = k == 0 ? hex(0xE8402A) : (k == 1 ? hex(0xF28C28) : hex(0xF9D34A));
        fillShaded(cr, c, k == 0 ? 4 : 0);
    }
    ellipsePath(cr, cx, cy, 36 + (i % 2) * 2, 34);
    fillShaded(cr, hex(0xF28C28), 4);
    ellipsePath(cr, cx + 4, cy + 2, 22, 20);
    fillFlat(cr, hex(0xF9D34A), 0);
    ellipsePath(cr, cx + 8, cy + 4, 10, 9);
    fillFlat(cr, hex(0xFFF6C8), 0);
}

void chargingDragon(cairo_t* cr, Mouth mouth, double squash) {
    DragonLook look;
    look.mouth = mouth;
    look.eyes = mouth == Mouth::Fire ? Eyes::Happy : Eyes::Open;
    look.wings = mouth == Mouth::Fire ? Wings::Up : Wings::Mid;
    look.squashX = squash;
    look.squashY = 2 - squash;
    look.breath = mouth == Mouth::Fire ? 0.4 : 0;
    dragon(cr, kDragonW / 2.0, kDragonH - 4 - kDragonSize / 2, kDragonSize, Kin::Red, look);
}

[[maybe_unused]] const bool kRegistered = registerFrames("GamePlay02Atlas", [](FrameSink& s) {
    s.addAnimation("Tree_Branch_", 3, kTreeW, kTreeH, [](cairo_t* cr, int i, int) {
        const Rgb leaves[3] = {hex(0x5DAE3C), hex(0x7BBF3A), hex(0x3F9450)};
        tree(cr, kTreeW / 2.0, kTreeH - 3, kTreeH - 8, leaves[i], i == 2);
    });
    s.addAnimation("Fire_Torch_", 6, kTorchW, kTorchH, [](cairo_t* cr, int i, int) {
        // Grows over the first three frames, then flickers at full size.
        const double grow = i < 3 ? 0.45 + 0.2 * i : 1.0;
        flame(cr, kTorchW / 2.0, 84, (kTorchW - 8) * grow, (kTorchH - 10) * grow, 0.17 * i);
    });
    s.addAnimation("Fire_Ball_", 4, kBallW, kBallH,
                   [](cairo_t* cr, int i, int) { fireBall(cr, i); });
    s.addAnimation("Dragon_Breath_", 2, kDragonW, kDragonH, [](cairo_t* cr, int i, int) {
        if (i == 0)
            chargingDragon(cr, Mouth::Open, 1.06);
        else
            chargingDragon(cr, Mouth::Fire, 0.96);
    });
    // Same frame as the dragon, so it scales with it about the feet.
    s.add("FireBreath_BreatheIn_Charging", kDragonW, kDragonH,
          [](cairo_t* cr) { mouthGlow(cr, kMouthX, kMouthY, 30, 22, 3); });
    s.add("HatchMeter_Base", 50, 400, [](cairo_t* cr) {
        roundedRect(cr, 3, 3, 44, 394, 20);
        fillShaded(cr, hex(0x6B4A2F), 5);
        roundedRect(cr, 11, 10, 28, 380, 13);
        fillFlat(cr, hex(0x2E2118), 0);
    });
    s.add("HatchMeter_Core", 34, 398, [](cairo_t* cr) {
        // Hot at the full end (the frame's top, the bar's right), warm at the empty end.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 398, 0, 0);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.98, 0.85, 0.25);
        cairo_pattern_add_color_stop_rgb(g, 0.6, 0.96, 0.52, 0.14);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.9, 0.2, 0.12);
        roundedRect(cr, 5, 2, 24, 394, 11);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    });
    s.add("HatchMeter_Filter", 16, 350, [](cairo_t* cr) {
        roundedRect(cr, 3, 2, 10, 346, 5);
        setColor(cr, Rgb{1, 1, 1}, 0.35);
        cairo_fill(cr);
    });
    s.add("Min", 80, 40, [](cairo_t* cr) { label(cr, "MIN", 40, 20, 28); });
    s.add("Max", 80, 40, [](cairo_t* cr) { label(cr, "MAX", 40, 20, 28); });
});

}  // namespace
