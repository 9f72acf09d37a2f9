// Stage 1, level 2: the five nests the eggs are dragged into. Each is a whole
// nest (back rim and front bowl in one picture) that squashes and bounces with
// a few sparkles when an egg lands. The level lays them out 200 points apart
// from x 150, y 480, so a frame stays narrower than 200; an egg counts as in
// when its top left corner is within 100 points of the frame's centre.
#include <cmath>

#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

constexpr int kW = 180, kH = 150;
constexpr double kNestW = 150, kRimY = 62;

void nest(cairo_t* cr, Kin kin, int index) {
    // 0 resting, 1 squashed by the landing egg, 2 bouncing up with sparkles.
    const double sy[3] = {1.0, 0.84, 1.08};
    const double sx[3] = {1.0, 1.08, 0.96};
    const double baseY = kRimY + kNestW * 0.45;
    cairo_save(cr);
    cairo_translate(cr, kW / 2.0, baseY);
    cairo_scale(cr, sx[index], sy[index]);
    cairo_translate(cr, -kW / 2.0, -baseY);
    const Rgb accent = palette(kin).body;
    nestBack(cr, kW / 2.0, kRimY, kNestW, accent);
    nestFront(cr, kW / 2.0, kRimY, kNestW, accent);
    cairo_restore(cr);
    if (index == 0) return;
    const Rgb gold = hex(0xffd23f);
    if (index == 1) {
        star(cr, 22, 40, 9, gold, 4, 2.0, 0.4);
        star(cr, kW - 22, 40, 9, gold, 4, 2.0, 0.4);
    } else {
        star(cr, 30, 22, 13, gold, 5, 2.5);
        star(cr, kW / 2.0, 14, 10, shade(accent, 1.35), 4, 2.0, 0.4);
        star(cr, kW - 30, 22, 13, gold, 5, 2.5);
    }
}

[[maybe_unused]] const bool kRegistered = registerFrames("GamePlay01Atlas", [](FrameSink& s) {
    for (Kin kin : kAllKin) {
        s.addAnimation(std::string("Nest_") + kinName(kin) + "_", 3, kW, kH,
                       [kin](cairo_t* cr, int i, int) { nest(cr, kin, i); });
    }
});

}  // namespace
