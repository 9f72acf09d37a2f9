// Stage 2, level 9: the element signs and the mark of a wrong tap
// ("GamePlay02Atlas").
// - "Element_" 5 frames of 140 x 140, one per dragon in the level's order: fire
//   (red), water (blue), leaf (green), earth (brown), shadow (black); each a round
//   badge in its dragon's colour, so the match reads at a glance. At 140 the sign
//   fits the middle of the ring without touching the dragons around it.
// - "XFailed" 120 x 120: a red cross in a ring, bigger than the sign at half scale
//   so that it covers the wrong dragon's face.
#include <cmath>

#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

constexpr int kSign = 140;
constexpr double kC = kSign / 2.0;

void badge(cairo_t* cr, Kin kin) {
    const Palette p = palette(kin);
    ellipsePath(cr, kC, kC, 64, 64);
    fillShaded(cr, p.body, 5);
    ellipsePath(cr, kC, kC, 50, 50);
    setColor(cr, shade(p.belly, 1.2), 0.9);
    cairo_fill(cr);
}

void water(cairo_t* cr) {
    cairo_move_to(cr, kC, 26);
    cairo_curve_to(cr, kC + 16, 52, kC + 34, 72, kC + 34, 88);
    cairo_curve_to(cr, kC + 34, 108, kC + 18, 118, kC, 118);
    cairo_curve_to(cr, kC - 18, 118, kC - 34, 108, kC - 34, 88);
    cairo_curve_to(cr, kC - 34, 72, kC - 16, 52, kC, 26);
    cairo_close_path(cr);
    fillShaded(cr, hex(0x3d8fe8), 4);
    shine(cr, kC - 14, 88, 7, 13, 0.7);
}

void leaf(cairo_t* cr) {
    cairo_move_to(cr, kC - 36, kC + 34);
    cairo_curve_to(cr, kC - 40, kC - 20, kC + 10, kC - 46, kC + 38, kC - 38);
    cairo_curve_to(cr, kC + 40, kC + 6, kC + 4, kC + 40, kC - 36, kC + 34);
    cairo_close_path(cr);
    fillShaded(cr, hex(0x4fbf3a), 4);
    cairo_move_to(cr, kC - 36, kC + 34);
    cairo_curve_to(cr, kC - 10, kC + 4, kC + 10, kC - 14, kC + 30, kC - 30);
    setColor(cr, ink());
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void earth(cairo_t* cr) {
    cairo_move_to(cr, kC - 44, kC + 30);
    cairo_line_to(cr, kC - 12, kC - 30);
    cairo_line_to(cr, kC + 2, kC - 8);
    cairo_line_to(cr, kC + 16, kC - 22);
    cairo_line_to(cr, kC + 44, kC + 30);
    cairo_close_path(cr);
    fillShaded(cr, hex(0xa8683a), 4);
    rock(cr, kC - 14, kC + 34, 30, 18, hex(0x9a9aa8));
    rock(cr, kC + 16, kC + 34, 24, 14, hex(0x8e8698));
}

void shadow(cairo_t* cr) {
    // A crescent moon wrapped in a wisp of smoke.
    cairo_new_sub_path(cr);
    cairo_arc(cr, kC, kC, 36, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, kC + 16, kC - 10, 30, 2 * kPi, 0);
    fillShaded(cr, hex(0x6d62a0), 4);
    smokePuff(cr, kC + 20, kC + 30, 16, 0.3, hex(0xa89cd8));
    star(cr, kC + 30, kC - 30, 8, hex(0xffd23a), 4, 2, 0.4);
}

void element(cairo_t* cr, int i, int) {
    badge(cr, kAllKin[i]);
    switch (i) {
        case 0:
            flame(cr, kC, kC + 44, 70, 90, 0.3);
            break;
        case 1:
            water(cr);
            break;
        case 2:
            leaf(cr);
            break;
        case 3:
            earth(cr);
            break;
        default:
            shadow(cr);
            break;
    }
}

void failed(cairo_t* cr) {
    ellipsePath(cr, 60, 60, 54, 54);
    setColor(cr, ink());
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    ellipsePath(cr, 60, 60, 54, 54);
    setColor(cr, hex(0xff3b30));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, 34, 34);
        cairo_line_to(cr, 86, 86);
        cairo_move_to(cr, 86, 34);
        cairo_line_to(cr, 34, 86);
        setColor(cr, pass ? hex(0xff3b30) : ink());
        cairo_set_line_width(cr, pass ? 10 : 18);
        cairo_stroke(cr);
    }
}

[[maybe_unused]] const bool kRegistered = registerFrames("GamePlay02Atlas", [](FrameSink& s) {
    s.addAnimation("Element_", 5, kSign, kSign, element);
    s.add("XFailed", 120, 120, failed);
});

}  // namespace
