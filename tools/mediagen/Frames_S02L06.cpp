// Stage 2, level 6: the landing area, its gauge and pointers, the X mark and the
// landing dust ("GamePlay02Atlas").
// Sizes that the level's layout relies on:
// - "Limit_Line" 606 x 10: the fence rails run from x 410 to 1016 (top and bottom);
//   the side rails are the same picture at half length (303), turned downwards,
//   so they reach from y 210 to the bottom rail at 504.
// - "XYBar" 190 x 190, centred at (525, 620): the distance track runs across its
//   middle from 450 to 600 and the depth track down its middle from 550 to 700,
//   with the high-arc part (below 625) marked.
// - "XSpot" 64 x 64; "XPointer_Bot" 30 x 46 and "YPointer_Top" 46 x 30, centred on
//   their tracks; "Smoke_Drop_" 4 frames of 170 x 70, dust standing on its base.
#include <cmath>

#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

constexpr int kRailW = 606, kRailH = 10;
constexpr int kBar = 190;
constexpr double kBarC = kBar / 2.0;

void rail(cairo_t* cr) {
    roundedRect(cr, 1, 1, kRailW - 2, kRailH - 2, 4);
    fillShaded(cr, hex(0xf2e6c8), 2.5);
    // Red and white bands, like a marked-out field.
    for (int x = 20; x < kRailW - 20; x += 60) {
        cairo_rectangle(cr, x, 2.5, 30, kRailH - 5);
        setColor(cr, hex(0xe8432e), 0.9);
        cairo_fill(cr);
    }
}

void track(cairo_t* cr, double x, double y, double w, double h) {
    roundedRect(cr, x, y, w, h, std::min(w, h) / 2);
    fillShaded(cr, hex(0x6b4a2a), 3);
}

void gauge(cairo_t* cr) {
    // Wooden plate behind the cross.
    roundedRect(cr, 8, 8, kBar - 16, kBar - 16, 26);
    fillShaded(cr, hex(0xd9a56a), 4);
    roundedRect(cr, 18, 18, kBar - 36, kBar - 36, 18);
    setColor(cr, hex(0xf3d29a), 0.7);
    cairo_fill(cr);
    // Distance track: 450 to 600 lies at -75..75 from the centre.
    track(cr, kBarC - 82, kBarC - 8, 164, 16);
    cairo_pattern_t* g = cairo_pattern_create_linear(kBarC - 75, 0, kBarC + 75, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.85, 0.35);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.95, 0.35, 0.2);
    roundedRect(cr, kBarC - 75, kBarC - 4, 150, 8, 4);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Depth track: 550 to 700 lies at -70..80 from the centre; past 625 (+5) the
    // arc is high, shown in a warmer colour.
    track(cr, kBarC - 8, kBarC - 77, 16, 164);
    roundedRect(cr, kBarC - 4, kBarC - 70, 8, 75, 4);
    setColor(cr, hex(0x7fd0ff));
    cairo_fill(cr);
    roundedRect(cr, kBarC - 4, kBarC + 5, 8, 75, 4);
    setColor(cr, hex(0xffb640));
    cairo_fill(cr);
    // Little arrows at the track ends.
    arrow(cr, kBarC + 40, kBarC - 26, kBarC + 78, kBarC - 26, hex(0xfff1c9), 7);
    arrow(cr, kBarC + 26, kBarC + 40, kBarC + 26, kBarC + 78, hex(0xfff1c9), 7);
}

void xMark(cairo_t* cr) {
    ellipsePath(cr, 32, 34, 28, 12);
    setColor(cr, ink(), 0.25);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, 12, 12);
        cairo_line_to(cr, 52, 52);
        cairo_move_to(cr, 52, 12);
        cairo_line_to(cr, 12, 52);
        if (pass == 0) {
            setColor(cr, ink());
            cairo_set_line_width(cr, 16);
        } else {
            setColor(cr, hex(0xff3b30));
            cairo_set_line_width(cr, 9);
        }
        cairo_stroke(cr);
    }
}

// A needle across the track with a grip at one end; `vertical` for the distance
// pointer (needle up-down, grip at the bottom).
void pointer(cairo_t* cr, double w, double h, bool vertical) {
    const double cx = w / 2, cy = h / 2;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, vertical ? cx : 4, vertical ? 4 : cy);
    cairo_line_to(cr, vertical ? cx : w - 4, vertical ? h - 4 : cy);
    setColor(cr, ink());
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    cairo_move_to(cr, vertical ? cx : 4, vertical ? 4 : cy);
    cairo_line_to(cr, vertical ? cx : w - 4, vertical ? h - 4 : cy);
    setColor(cr, Rgb{1, 1, 1});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (vertical) {
        cairo_move_to(cr, cx, h * 0.55);
        cairo_line_to(cr, w - 3, h - 3);
        cairo_line_to(cr, 3, h - 3);
    } else {
        cairo_move_to(cr, w * 0.45, cy);
        cairo_line_to(cr, 3, 3);
        cairo_line_to(cr, 3, h - 3);
    }
    cairo_close_path(cr);
    fillShaded(cr, hex(0xffd23f), 3);
}

void dust(cairo_t* cr, int i, int n) {
    const double t = n > 1 ? double(i) / (n - 1) : 0;
    const Rgb c = hex(0xd8c09a);
    const double base = 64;
    for (int k = -2; k <= 2; ++k) {
        const double spread = 18 + t * 42;
        const double r = (14 - std::abs(k) * 2) * (1 + t * 0.5);
        smokePuff(cr, 85 + k * spread, base - r - std::abs(k) * 2 * t, r, t, c);
    }
}

[[maybe_unused]] const bool kRegistered = registerFrames("GamePlay02Atlas", [](FrameSink& s) {
    s.add("Limit_Line", kRailW, kRailH, rail);
    s.add("XYBar", kBar, kBar, gauge);
    s.add("XSpot", 64, 64, xMark);
    s.add("XPointer_Bot", 30, 46, [](cairo_t* cr) { pointer(cr, 30, 46, true); });
    s.add("YPointer_Top", 46, 30, [](cairo_t* cr) { pointer(cr, 46, 30, false); });
    s.addAnimation("Smoke_Drop_", 4, 170, 70, dust);
});

}  // namespace
