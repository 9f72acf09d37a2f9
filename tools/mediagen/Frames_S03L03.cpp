// Stage 3, level 3: the blue dragon in parts (body, wings, ear fin) and the
// branches the red dragons sit on (level 4 stands on them too).
// Sizes: "Dragon_Blue_Base_" is 150 x 150 with the feet at the middle of the
// bottom edge; at the level's scale 0.8 its shoulders meet the wing offsets
// (about 80 above the feet). "Branch_Left"/"Branch_Right" are 200 x 50 with
// their walking surface along the top, the trunk side at the screen edge.
// "Branch_Left_Leaves"/"Branch_Right_Leaves" (210 x 170) hang below the
// branches in level 4, their clump solid from 60 to 160 down and across the
// whole width, over the lane where the logs roll in and out (y 608 to 672).
#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

constexpr double kBlueSize = 128;

void branch(cairo_t* cr, int side) {
    // side -1: grows from the left edge, 1: from the right edge.
    cairo_save(cr);
    if (side > 0) {
        cairo_translate(cr, 200, 0);
        cairo_scale(cr, -1, 1);
    }
    cairo_move_to(cr, -10, 24);
    cairo_curve_to(cr, 60, 20, 130, 22, 188, 18);
    tube(cr, 26, hex(0x8B5A2B), 4.5);
    setColor(cr, hex(0x5E3B1B));
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, 20, 20);
    cairo_line_to(cr, 70, 19);
    cairo_move_to(cr, 100, 26);
    cairo_line_to(cr, 150, 24);
    cairo_stroke(cr);
    for (int k = 0; k < 3; ++k) {
        cairo_save(cr);
        cairo_translate(cr, 60 + k * 50, 40);
        cairo_rotate(cr, 0.4 - k * 0.3);
        ellipsePath(cr, 0, 0, 12, 6);
        fillShaded(cr, hex(0x58B03C), 3);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

void hangingLeaves(cairo_t* cr, int side) {
    // side -1: hangs from the left branch, 1: from the right one (mirrored).
    constexpr double kW = 210;
    cairo_save(cr);
    if (side > 0) {
        cairo_translate(cr, kW, 0);
        cairo_scale(cr, -1, 1);
    }
    const Rgb leaf = hex(0x58B03C), dark = hex(0x3E8A2C);
    setColor(cr, hex(0x3F7A22));
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double x : {40.0, 90.0, 140.0, 180.0}) {
        cairo_move_to(cr, x, 4);
        cairo_curve_to(cr, x - 8, 24, x + 8, 40, x, 64);
    }
    cairo_stroke(cr);
    // The clump: a solid body from the screen edge to the branch's tip, then
    // leaves over it.
    cairo_move_to(cr, -20, 52);
    cairo_curve_to(cr, 60, 44, 150, 44, 196, 60);
    cairo_curve_to(cr, 214, 90, 212, 140, 192, 160);
    cairo_curve_to(cr, 150, 172, 60, 170, -20, 164);
    cairo_close_path(cr);
    fillShaded(cr, dark, 4);
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 6; ++k) {
            const double x = 18 + k * 34 + (row % 2) * 16, y = 66 + row * 28;
            if (x > 196) continue;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, ((row + k) % 3 - 1) * 0.45);
            ellipsePath(cr, 0, 0, 15, 9);
            fillShaded(cr, leaf, 3);
            cairo_restore(cr);
        }
    cairo_restore(cr);
}

[[maybe_unused]] const bool kRegistered = registerFrames("GamePlay03Atlas", [](FrameSink& s) {
    s.addAnimation("Dragon_Blue_Base_", 2, 150, 150, [](cairo_t* cr, int i, int) {
        DragonLook look;
        look.wings = Wings::None;
        look.mouth = i == 0 ? Mouth::Grin : Mouth::Open;
        look.eyes = i == 0 ? Eyes::Open : Eyes::Surprised;
        look.lookY = -0.6;
        dragon(cr, 75, 150 - 4 - kBlueSize / 2, kBlueSize, Kin::Blue, look);
        if (i == 1) {
            // Burnt: soot over the whole figure and a wisp of smoke.
            cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
            setColor(cr, hex(0x2A2420), 0.55);
            cairo_paint(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            smokePuff(cr, 100, 22, 14, 0.5);
        }
    });
    s.addAnimation("Dragon_Blue_Wing_Left_", 3, kFlapWingW, kFlapWingH,
                   [](cairo_t* cr, int i, int) { flapWing(cr, i, 1, Kin::Blue); });
    s.addAnimation("Dragon_Blue_Wing_Right_", 3, kFlapWingW, kFlapWingH,
                   [](cairo_t* cr, int i, int) { flapWing(cr, i, -1, Kin::Blue); });
    s.add("Dragon_Blue_Ear", 44, 140, blueEarFin);
    s.add("Branch_Left", 200, 50, [](cairo_t* cr) { branch(cr, -1); });
    s.add("Branch_Right", 200, 50, [](cairo_t* cr) { branch(cr, 1); });
    s.add("Branch_Left_Leaves", 210, 170, [](cairo_t* cr) { hangingLeaves(cr, -1); });
    s.add("Branch_Right_Leaves", 210, 170, [](cairo_t* cr) { hangingLeaves(cr, 1); });
});

}  // namespace
