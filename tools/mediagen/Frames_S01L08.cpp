// Stages 1, levels 8 and 9: the crack laid over an egg (small, then wide) and the
// hatched egg of each colour.
//
// Sizes (before the levels' scale of 1.5), for the eggs of 70 x 88: the crack is
// 36 x 40 and lies over the upper half of the egg (the levels place it 27 points left of
// the egg's centre at that scale). Each hatched picture is as wide as the levels' offsets
// centre it on its egg and reaches down to the egg's foot: red 84 x 68, blue 88 x 77,
// green 86 x 78, brown 90 x 80, black 86 x 71.
#include <string>

#include "Draw.h"
#include "FrameRegistry.h"

namespace {
using namespace mediagen;
using namespace mediagen::draw;

void crack(cairo_t* cr, bool wide) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    setColor(cr, ink());
    cairo_set_line_width(cr, wide ? 3.2 : 2.4);
    cairo_move_to(cr, 2, 20);
    const double pts[][2] = {{9, 14}, {14, 22}, {20, 13}, {26, 21}, {34, 16}};
    for (const auto& p : pts) cairo_line_to(cr, p[0], p[1]);
    cairo_stroke(cr);
    if (!wide) return;
    cairo_set_line_width(cr, 2.4);
    cairo_move_to(cr, 14, 22);
    cairo_line_to(cr, 11, 31);
    cairo_line_to(cr, 15, 38);
    cairo_move_to(cr, 26, 21);
    cairo_line_to(cr, 30, 30);
    cairo_move_to(cr, 20, 13);
    cairo_line_to(cr, 22, 4);
    cairo_stroke(cr);
}

struct HatchSize {
    Kin kin;
    int w, h;
};
constexpr HatchSize kHatch[5] = {{Kin::Red, 84, 68},
                                 {Kin::Blue, 88, 77},
                                 {Kin::Green, 86, 78},
                                 {Kin::Brown, 90, 80},
                                 {Kin::Black, 86, 71}};

[[maybe_unused]] const bool kRegistered = registerFrames("GamePlay01Atlas", [](FrameSink& s) {
    s.addAnimation("Crack_Egg_Small_", 2, 36, 40,
                   [](cairo_t* cr, int i, int) { crack(cr, i == 1); });
    for (const auto& hs : kHatch) {
        s.add(std::string("Egg_") + kinName(hs.kin) + "_Hatch", hs.w, hs.h, [hs](cairo_t* cr) {
            // The lower shell stands on the frame's foot; the baby fills the rest.
            egg(cr, hs.w / 2.0, hs.h * 0.5 + 2, 66, hs.h - 8, hs.kin, EggState::Hatched);
        });
    }
});

}  // namespace
