// Stage 2, level 7: the tall rock and the grass in front of its foot
// ("GamePlay02Atlas").
// Sizes that the level's layout relies on:
// - "Rock_Totem" 210 x 440, top left at (550, 310): its flat top (14 below the
//   frame's top) carries the dragon standing at x 630; it is tall enough that,
//   sunk by 15 x 25 points, its foot never shows above the grass.
// - "Fake_Masking_Grass" 620 x 160, bottom centre at (654, 750): its tufts reach up
//   to y 590, hiding the dragon waiting underground at (430, 710) and, after the
//   last stomp, the rock whose top then lies at 685.
#include <cmath>

#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

constexpr int kRockW = 210, kRockH = 440;
constexpr int kGrassW = 620, kGrassH = 160;

void rockTotem(cairo_t* cr) {
    // A standing stone: flat top, slightly bulging sides, a few cracks and moss.
    cairo_move_to(cr, 30, 20);
    cairo_curve_to(cr, 70, 12, 140, 12, 180, 20);
    cairo_curve_to(cr, 200, 120, 206, 300, 204, kRockH - 4);
    cairo_line_to(cr, 6, kRockH - 4);
    cairo_curve_to(cr, 4, 300, 10, 120, 30, 20);
    cairo_close_path(cr);
    fillShaded(cr, hex(0x9a9aa8), 5);
    // Top face.
    ellipsePath(cr, 105, 20, 76, 9);
    fillShaded(cr, hex(0xc2c2cc), 4);
    // Cracks.
    setColor(cr, ink(), 0.8);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 60, 60);
    cairo_line_to(cr, 76, 100);
    cairo_line_to(cr, 66, 140);
    cairo_move_to(cr, 150, 180);
    cairo_line_to(cr, 138, 230);
    cairo_line_to(cr, 152, 270);
    cairo_move_to(cr, 90, 300);
    cairo_line_to(cr, 110, 340);
    cairo_stroke(cr);
    // Lighter flecks.
    Rng rng(707);
    for (int i = 0; i < 14; ++i) {
        ellipsePath(cr, rng.range(40, 170), rng.range(50, 420), rng.range(4, 9), rng.range(3, 6));
        setColor(cr, hex(0xd4d4de), 0.6);
        cairo_fill(cr);
    }
    // Moss patches on the shady side.
    for (int i = 0; i < 4; ++i) {
        ellipsePath(cr, 180 + rng.range(-6, 6), 80 + i * 90 + rng.range(0, 30), 14, 9);
        fillFlat(cr, hex(0x6fbf4a), 2.5);
    }
}

void maskGrass(cairo_t* cr) {
    // Solid turf with tufts along the top edge; the bottom is below the screen.
    const double top = 20;
    cairo_move_to(cr, 0, kGrassH);
    cairo_line_to(cr, 0, top + 14);
    Rng rng(77);
    for (double x = 0; x <= kGrassW; x += 20) {
        const double h = rng.range(6, 20);
        cairo_line_to(cr, x + 10, top + 14 - h);
        cairo_line_to(cr, std::min<double>(x + 20, kGrassW), top + 14);
    }
    cairo_line_to(cr, kGrassW, kGrassH);
    cairo_close_path(cr);
    fillShaded(cr, hex(0x5cb83c), 5);
    for (int i = 0; i < 18; ++i)
        grassTuft(cr, rng.range(20, kGrassW - 20), rng.range(70, 150), rng.range(14, 24),
                  hex(0x3f9a2a));
    for (int i = 0; i < 6; ++i)
        flower(cr, rng.range(30, kGrassW - 30), rng.range(70, 140), 7,
               i % 2 ? hex(0xffe45c) : hex(0xff8ab0));
}

[[maybe_unused]] const bool kRegistered = registerFrames("GamePlay02Atlas", [](FrameSink& s) {
    s.add("Rock_Totem", kRockW, kRockH, rockTotem);
    s.add("Fake_Masking_Grass", kGrassW, kGrassH, maskGrass);
});

}  // namespace
