// Stage 3, level 10: the bombs, their rope fuses and the fuse flame
// ("GamePlay03Atlas").
// Sizes the level relies on:
// - "Rope" 14 x 11: the 30 segments stand 9 points apart (a little overlap, so
//   the rope reads as one cord), from 40 to 310 points above the bomb's centre.
// - "Bomb_" 6 frames of 140 x 90 (the bomb, then the blast): the bomb's box
//   reaches only 45 points above its centre, so almost all of the rope and the
//   flame lie outside it and a tap on them does not put the fuse out; 140 wide
//   keeps the five bombs, 150 apart, from touching.
// - "Fuse_" 3 frames of 40 x 50, flickering, centred 5 points above the top of
//   the rope, its base drawn 11 below the centre so it sits on the burning
//   segment.
#include <cmath>

#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

constexpr int kBombW = 140, kBombH = 90;

void rope(cairo_t* cr) {
    roundedRect(cr, 3, 0.5, 8, 10, 3);
    fillShaded(cr, hex(0xd8b07a), 2);
    setColor(cr, hex(0x9a7444));
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 4, 8);
    cairo_line_to(cr, 10, 3);
    cairo_stroke(cr);
}

void bombBody(cairo_t* cr) {
    roundedRect(cr, 60, 6, 20, 16, 4);
    fillShaded(cr, hex(0x8a8a9a), 3.5);
    ellipsePath(cr, 70, 53, 37, 34);
    fillShaded(cr, hex(0x3b3550), 4.5);
    shine(cr, 56, 38, 11, 7, 0.5);
    eye(cr, 60, 58, 14, Eyes::Surprised);
    eye(cr, 82, 58, 14, Eyes::Surprised);
}

void bomb(cairo_t* cr, int i, int n) {
    if (i == 0) {
        bombBody(cr);
        return;
    }
    const double t = double(i) / (n - 1);
    // The bomb swells and cracks, then a blast fills the box and fades into smoke.
    if (i == 1) {
        cairo_save(cr);
        cairo_translate(cr, 70, 50);
        cairo_scale(cr, 1.12, 1.08);
        cairo_translate(cr, -70, -50);
        bombBody(cr);
        cairo_restore(cr);
        star(cr, 70, 48, 30, hex(0xfff27a), 8, 2.5, 0.5);
        return;
    }
    const double r = 30 + t * 16;
    cairo_push_group(cr);
    star(cr, 70, 46, r + 14, hex(0xff7a2f), 10, 3.5, 0.62);
    star(cr, 70, 46, r, hex(0xffd23f), 8, 3, 0.6);
    if (i >= 3) smokePuff(cr, 70, 50, 26 + t * 14, t, hex(0x8e8698));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, i == n - 1 ? 0.45 : 1.0);
}

void fuse(cairo_t* cr, int i, int n) {
    const double f = double(i) / n;
    ellipsePath(cr, 20, 32, 9, 8);
    setColor(cr, hex(0xfff27a), 0.7);
    cairo_fill(cr);
    flame(cr, 20, 36, 22 + i * 2, 32 - i * 3, f, 2.5);
    for (int k = 0; k < 3; ++k) {
        const double a = k * 2.1 + i;
        star(cr, 20 + std::cos(a) * 14, 26 + std::sin(a) * 12, 3.5, hex(0xffe066), 4, 1, 0.4);
    }
}

[[maybe_unused]] const bool kRegistered = registerFrames("GamePlay03Atlas", [](FrameSink& s) {
    s.add("Rope", 14, 11, rope);
    s.addAnimation("Bomb_", 6, kBombW, kBombH, bomb);
    s.addAnimation("Fuse_", 3, 40, 50, fuse);
});

}  // namespace
