// Stage 1, level 7: the big crack over the red egg and the hatching thermometer with its
// scale and its hatching mark.
//
// Sizes: the column "HatchMeter_Core" is 16 x 358, the full height of the hold, so the
// level grows it by its vertical scale from 0 to 1 and its height reads directly as the
// column's value (bottom at y = 548, top at y = 190 when full). The base (54 x 450 at
// (880, 150)) is the glass tube with its bulb around the column's foot; the filter
// (16 x 358 at (899, 190)) lies over the column as the glass. The mark "HatchPoint" is
// 64 x 26 at (820, 250): its point is at the height of a perfect release (285, y = 263).
// The scale labels are 56 x 24 pictures, the strips 20 x 6. The crack (100 x 110 at
// (600, 355)) lies over the upper part of "RedEgg_Clean" (140 x 180 at (580, 350)).
#include <string>

#include "Draw.h"
#include "FrameRegistry.h"

namespace {
using namespace mediagen;
using namespace mediagen::draw;

const Rgb kColumn = hex(0xf0412f);

void crack(cairo_t* cr, double w, double h, double lw) {
    // A zigzag across the shell with branches running down.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    setColor(cr, ink());
    cairo_set_line_width(cr, lw);
    cairo_move_to(cr, w * 0.04, h * 0.42);
    const double pts[][2] = {{0.2, 0.3},   {0.32, 0.48}, {0.48, 0.26},
                             {0.62, 0.46}, {0.78, 0.3},  {0.96, 0.4}};
    for (const auto& p : pts) cairo_line_to(cr, w * p[0], h * p[1]);
    cairo_stroke(cr);
    cairo_set_line_width(cr, lw * 0.7);
    cairo_move_to(cr, w * 0.32, h * 0.48);
    cairo_line_to(cr, w * 0.28, h * 0.7);
    cairo_line_to(cr, w * 0.36, h * 0.86);
    cairo_move_to(cr, w * 0.62, h * 0.46);
    cairo_line_to(cr, w * 0.7, h * 0.66);
    cairo_move_to(cr, w * 0.48, h * 0.26);
    cairo_line_to(cr, w * 0.52, h * 0.08);
    cairo_stroke(cr);
}

[[maybe_unused]] const bool kRegistered = registerFrames("GamePlay01Atlas", [](FrameSink& s) {
    s.add("Crack_Egg_Big", 100, 110, [](cairo_t* cr) { crack(cr, 100, 110, 5); });
    s.add("HatchMeter_Base", 54, 450, [](cairo_t* cr) {
        // Tube and bulb in one outline, the bulb already full.
        roundedRect(cr, 12, 4, 30, 420, 15);
        fillShaded(cr, hex(0xe9f1f7), kOutline * 0.8);
        ellipsePath(cr, 27, 418, 25, 25);
        fillShaded(cr, kColumn, kOutline * 0.8);
        shine(cr, 19, 410, 6, 8, 0.6);
    });
    s.add("HatchMeter_Core", 16, 358, [](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, 16, 358);
        setColor(cr, kColumn);
        cairo_fill(cr);
        cairo_rectangle(cr, 11, 0, 5, 358);
        setColor(cr, shade(kColumn, 0.78));
        cairo_fill(cr);
    });
    s.add("HatchMeter_Filter", 16, 358, [](cairo_t* cr) {
        cairo_rectangle(cr, 2, 4, 4, 350);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 0.2, 0.15, 0.1, 0.35);
        cairo_set_line_width(cr, 2);
        for (int y = 18; y < 358; y += 34) {
            cairo_move_to(cr, 9, y);
            cairo_line_to(cr, 16, y);
        }
        cairo_stroke(cr);
    });
    s.add("HatchPoint", 64, 26, [](cairo_t* cr) {
        // An arrow pointing at the column, with a tiny egg on its tail.
        cairo_move_to(cr, 20, 6);
        cairo_line_to(cr, 44, 6);
        cairo_line_to(cr, 44, 2);
        cairo_line_to(cr, 62, 13);
        cairo_line_to(cr, 44, 24);
        cairo_line_to(cr, 44, 20);
        cairo_line_to(cr, 20, 20);
        cairo_close_path(cr);
        fillShaded(cr, hex(0xffc23d), 3);
        egg(cr, 11, 13, 16, 21, Kin::Red);
    });
    for (int degree = 0; degree <= 140; degree += 20) {
        s.add("Degree" + std::to_string(degree), 56, 24, [degree](cairo_t* cr) {
            label(cr, std::to_string(degree), 4, 12, 20, Rgb{1, 1, 1}, Align::Left);
        });
    }
    s.add("DegreeStrip", 20, 6, [](cairo_t* cr) {
        roundedRect(cr, 1, 1, 16, 4, 2);
        fillFlat(cr, hex(0xffffff), 1.5);
    });
});

}  // namespace
