// Stage 1, level 4: the big red egg, clean and muddy, and the dust puffs that
// rise while it is rubbed.
//
// The egg is 140 x 180 so that, at (580, 350), it sits in the red nest; the
// rubbing zone around it is then 240 x 280 points. The puffs are 100 x 90; the
// first one also serves as a catch box elsewhere, where that size is how close
// an egg has to pass to be caught.
#include <cmath>

#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

constexpr int kEggW = 140, kEggH = 180;
constexpr int kDustW = 100, kDustH = 90;

void bigEgg(cairo_t* cr, bool dirty) {
    const double cx = kEggW / 2.0, cy = kEggH / 2.0, w = kEggW - 12, h = kEggH - 10;
    egg(cr, cx, cy, w, h, Kin::Red, dirty ? EggState::Dirty : EggState::Plain);
    if (!dirty) return;
    // A film of dried mud over the whole shell, darker towards the foot.
    cairo_save(cr);
    eggPath(cr, cx, cy, w - 4, h - 4);
    cairo_clip(cr);
    cairo_pattern_t* film = cairo_pattern_create_linear(0, 0, 0, kEggH);
    cairo_pattern_add_color_stop_rgba(film, 0.0, 0.55, 0.38, 0.2, 0.35);
    cairo_pattern_add_color_stop_rgba(film, 1.0, 0.36, 0.23, 0.1, 0.75);
    cairo_set_source(cr, film);
    cairo_paint(cr);
    cairo_pattern_destroy(film);
    Rng rng(41);
    for (int i = 0; i < 14; ++i) {
        const double x = rng.range(10, kEggW - 10), y = rng.range(20, kEggH - 10);
        const double r = rng.range(5, 13);
        ellipsePath(cr, x, y, r, r * 0.75);
        setColor(cr, hex(0x5a3a1c), 0.85);
        cairo_fill(cr);
    }
    // Straw stuck in the mud.
    setColor(cr, hex(0xdca84d));
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 4; ++i) {
        const double x = rng.range(25, kEggW - 25), y = rng.range(60, kEggH - 30);
        cairo_move_to(cr, x - 12, y + 4);
        cairo_line_to(cr, x + 12, y - 4);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    eggPath(cr, cx, cy, w, h);
    setColor(cr, ink());
    cairo_set_line_width(cr, kOutline);
    cairo_stroke(cr);
}

[[maybe_unused]] const bool kRegistered = registerFrames("GamePlay01Atlas", [](FrameSink& s) {
    s.add("RedEgg_Clean", kEggW, kEggH, [](cairo_t* cr) { bigEgg(cr, false); });
    s.add("RedEgg_Dirt", kEggW, kEggH, [](cairo_t* cr) { bigEgg(cr, true); });
    s.addAnimation("Smoke_Dust_", 3, kDustW, kDustH, [](cairo_t* cr, int i, int n) {
        const Rgb dust[3] = {hex(0xc9a877), hex(0xb89265), hex(0xd8bd91)};
        smokePuff(cr, kDustW / 2.0, kDustH / 2.0, 34 + 3 * i, double(i) / n * 0.6, dust[i % 3]);
    });
});

}  // namespace
