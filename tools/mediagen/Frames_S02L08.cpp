// Stage 2, level 8: the stony hills and the black dragon popping out of the
// ground ("GamePlay02Atlas").
// Sizes that the level's layout relies on:
// - "Hill_Stones" 620 x 260, placed by its top left at (230, 210), (1080, 310)
//   mirrored and (330, 510): a dome, highest in the middle, with a saddle at
//   x 340 of the frame and a foot that fades out. The dragons of the spots
//   behind a hill show at least head and shoulders and hide their feet; the
//   two lowest spots (490, 520) and (670, 550) peek over the front hill, the
//   second one through its saddle.
// - "Dragon_Black_Body_" 3 frames of 150 x 130 like the walker frames (the dragon's
//   centre at the frame's centre): out, half down, only the head; played in order
//   the dragon goes in, the coming-out plays frames 3 then 1.
#include <algorithm>
#include <cmath>

#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

constexpr int kHillW = 620, kHillH = 260;
constexpr int kW = 150, kH = 130;
constexpr double kCx = 75, kCy = 65, kSize = 110;
constexpr double kGround = kCy + kSize / 2;

// The hill's top edge: a broad dome whose sides round off down to the foot, so
// no hill shows a straight side or a corner, with a shallow saddle right of its
// middle where a dragon hiding behind the front hill shows head and shoulders.
double crest(double x) {
    const double u = std::abs(x / kHillW - 0.5) * 2;
    const double side = std::max(0.0, (u - 0.72) / 0.28);
    const double saddle = (x - 340) / 55;
    return std::min<double>(kHillH + 10,
                            24 + 110 * u * u + 160 * side * side + 36 * std::exp(-saddle * saddle));
}

void hillPath(cairo_t* cr) {
    cairo_move_to(cr, 0, kHillH + 10);
    for (double x = 0; x <= kHillW; x += 5) cairo_line_to(cr, x, crest(x));
    cairo_line_to(cr, kHillW, kHillH + 10);
    cairo_close_path(cr);
}

void hillStones(cairo_t* cr) {
    // Drawn whole, then its foot fades into the meadow: the bottom of the frame
    // never shows as a line.
    cairo_push_group(cr);
    hillPath(cr);
    fillShaded(cr, hex(0x8fc45a), 0);
    cairo_save(cr);
    hillPath(cr);
    cairo_clip(cr);
    // Stones piled on the slope, bigger at the foot.
    Rng rng(808);
    for (int i = 0; i < 26; ++i) {
        const double x = rng.range(30, kHillW - 30);
        const double top = crest(x) + 14;
        const double y = rng.range(top, kHillH - 32);
        const double w = 26 + (y - top) / kHillH * 50 + rng.range(0, 16);
        if (top < kHillH - 32) rock(cr, x, y, w, w * 0.62, i % 3 ? hex(0xa3a3b2) : hex(0x8e8698));
    }
    for (int i = 0; i < 10; ++i) {
        const double x = rng.range(20, kHillW - 20);
        const double base = crest(x) + rng.range(6, 40);
        const double h = rng.range(12, 20);
        if (base < kHillH - 32) grassTuft(cr, x, base, h, hex(0x5ea83a));
    }
    cairo_restore(cr);
    // The outline follows the top edge only.
    cairo_move_to(cr, 0, crest(0));
    for (double x = 5; x <= kHillW; x += 5) cairo_line_to(cr, x, crest(x));
    setColor(cr, ink());
    cairo_set_line_width(cr, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_pop_group_to_source(cr);
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, kHillH - 30, 0, kHillH);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
}

void hole(cairo_t* cr) {
    ellipsePath(cr, kCx, kGround - 4, 50, 12);
    fillFlat(cr, hex(0x2e2640), 3);
}

void blackBody(cairo_t* cr, int i, int) {
    DragonLook look;
    look.mouth = Mouth::Grin;
    if (i == 0) {
        look.wings = Wings::Up;
        look.mouth = Mouth::Open;
        dragon(cr, kCx, kCy, kSize, Kin::Black, look);
        return;
    }
    hole(cr);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kW, kGround - 5);
    cairo_clip(cr);
    look.eyes = i == 1 ? Eyes::Surprised : Eyes::Happy;
    dragon(cr, kCx, kCy + (i == 1 ? 40 : 80), kSize, Kin::Black, look);
    cairo_restore(cr);
    // Front lip of the hole over the body.
    cairo_move_to(cr, kCx - 50, kGround - 4);
    cairo_curve_to(cr, kCx - 30, kGround + 8, kCx + 30, kGround + 8, kCx + 50, kGround - 4);
    setColor(cr, ink());
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

[[maybe_unused]] const bool kRegistered = registerFrames("GamePlay02Atlas", [](FrameSink& s) {
    s.add("Hill_Stones", kHillW, kHillH, hillStones);
    s.addAnimation("Dragon_Black_Body_", 3, kW, kH, blackBody);
});

}  // namespace
