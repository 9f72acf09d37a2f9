// Stage 2, level 5: the river tiles, the fin, its ripple, the splash of the
// dive and the strip of water that hides the dragon and the fin before they
// surface.
//
// Sizes that decide play:
// - "Water_" tiles are 80 x 80, the grid's spacing; frame k joins the sides of
//   code k (1 W-E, 2 E-S, 3 W-S, 4 N-S, 5 N-E, 6 N-W).
// - "Fin" is 44 x 36 with the fin in its upper 26 rows: centred at y 312 it is
//   wholly under the mask (from y 293), centred at 282 wholly above it.
// - "Fake_Masking_Water" is 80 wide, the first tile's lower 27 rows of water
//   and below them the background's own grass, 70 high in all, so that the
//   dragon sunk to y 360 is hidden too.
#include <cmath>

#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

constexpr int kTile = 80;
constexpr double kBank = 14;  // dry edge on each side of the channel
constexpr int kMaskTop = 53;  // the mask starts 53 rows into the first tile
constexpr int kMaskH = 70;
constexpr double kMaskX = 280, kMaskY = 293;  // where the level lays the mask

Rgb grass() {
    return hex(0x7BBF3A);
}
Rgb water() {
    return hex(0x3DA5E0);
}

// The channel's path of a tile code, in a tile at the origin.
void channel(cairo_t* cr, int code) {
    const double a = kBank, b = kTile - kBank, t = kTile;
    switch (code) {
        case 1:
            cairo_rectangle(cr, -2, a, t + 4, b - a);
            break;
        case 4:
            cairo_rectangle(cr, a, -2, b - a, t + 4);
            break;
        default: {
            // A quarter ring about the corner where the two sides meet.
            const double cx = (code == 2 || code == 5) ? t : 0;
            const double cy = (code == 2 || code == 3) ? t : 0;
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, b, 0, 2 * kPi);
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, cx, cy, a, 2 * kPi, 0);
            break;
        }
    }
}

void tile(cairo_t* cr, int code) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kTile, kTile);
    cairo_clip(cr);
    setColor(cr, grass());
    cairo_paint(cr);
    // Bank: the channel drawn wider in a darker earth, then the water.
    cairo_save(cr);
    channel(cr, code);
    setColor(cr, hex(0x8A6A43));
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    setColor(cr, water());
    cairo_fill(cr);
    cairo_restore(cr);
    // Light ripples on the water.
    cairo_save(cr);
    channel(cr, code);
    cairo_clip(cr);
    setColor(cr, Rgb{1, 1, 1}, 0.35);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 3; ++k) {
        const double y = 22 + k * 18, x = 14 + (k * 23) % 40;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 6, y - 4, x + 12, y - 4, x + 18, y);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_restore(cr);
}

[[maybe_unused]] const bool kRegistered = registerFrames("GamePlay02Atlas", [](FrameSink& s) {
    s.addAnimation("Water_", 6, kTile, kTile, [](cairo_t* cr, int i, int) { tile(cr, i + 1); });
    s.add("Fin", 44, 36, [](cairo_t* cr) {
        const Palette p = palette(Kin::Blue);
        cairo_move_to(cr, 4, 26);
        cairo_curve_to(cr, 10, 16, 18, 4, 34, 2);
        cairo_curve_to(cr, 30, 10, 32, 20, 40, 26);
        cairo_close_path(cr);
        fillShaded(cr, p.body, 4);
        cairo_move_to(cr, 16, 22);
        cairo_curve_to(cr, 20, 14, 24, 9, 30, 8);
        setColor(cr, p.spot);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    s.add("Fake_Masking_Water", kTile, kMaskH, [](cairo_t* cr) {
        // Below the water, the background itself at this very spot: the mask
        // hides the sunk dragon without a patch of bank of its own.
        cairo_save(cr);
        cairo_rectangle(cr, 0, kTile - kMaskTop, kTile, kMaskH - (kTile - kMaskTop));
        cairo_clip(cr);
        cairo_translate(cr, -kMaskX, -kMaskY);
        hillsBackground(cr);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_translate(cr, 0, -kMaskTop);
        cairo_rectangle(cr, 0, kMaskTop, kTile, kTile - kMaskTop);
        cairo_clip(cr);
        tile(cr, 1);
        cairo_restore(cr);
    });
    s.addAnimation("Water_Splash_", 6, kTile, 90, [](cairo_t* cr, int i, int n) {
        const double t = double(i + 1) / n;
        const double rise = std::sin(t * kPi);
        for (int k = -2; k <= 2; ++k) {
            const double x = 40 + k * 14 * (0.6 + t);
            const double h = (58 - std::abs(k) * 12) * rise + 8;
            cairo_move_to(cr, x - 7, 82);
            cairo_curve_to(cr, x - 6, 82 - h * 0.6, x - 3, 82 - h, x, 82 - h);
            cairo_curve_to(cr, x + 3, 82 - h, x + 6, 82 - h * 0.6, x + 7, 82);
            cairo_close_path(cr);
            fillShaded(cr, mix(water(), Rgb{1, 1, 1}, 0.35), 3);
        }
        for (int k = 0; k < 5; ++k) {
            const double x = 12 + k * 14, y = 70 - 50 * rise - (k % 2) * 10;
            ellipsePath(cr, x, y, 4, 4);
            fillShaded(cr, mix(water(), Rgb{1, 1, 1}, 0.5), 2);
        }
    });
    s.addAnimation("Fin_Water_Ripple_", 3, 64, 24, [](cairo_t* cr, int i, int) {
        const double rx = 20 + i * 5, ry = 6 + i * 1.5;
        ellipsePath(cr, 32, 12, rx, ry);
        setColor(cr, Rgb{1, 1, 1}, 0.8 - i * 0.15);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        ellipsePath(cr, 32, 12, rx * 0.6, ry * 0.6);
        setColor(cr, Rgb{1, 1, 1}, 0.5);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
});

}  // namespace
