// Stage 3, level 8: the black dragon eating and its fish ("GamePlay03Atlas").
// Sizes the level relies on:
// - "Dragon_Black_Front_" 2 frames of 150 x 172 (mouth open, chewing), feet on
//   the bottom edge: it stands by its feet on a stump top (y 630).
// - "Fish_" 4 frames of 90 x 44 (whole, two bites, bones): meal k plays the
//   four frames at k frames per second, 4 / k s, so the 19 meals take 14.2 s
//   of eating (856 frames at 60 Hz). That leaves the thresholds (21, 22,
//   23 s) to the player's answers to fish 2 to 19: within about 380 ms each
//   earns three flames, 430 ms two, 500 ms one, which a quick player reaches
//   and a relaxed one does not. With five frames the meals alone took 17.8 s
//   and even one flame asked for answers under 280 ms. The fish lies on the
//   stump top in front of the dragon's feet and is narrower than the stump,
//   so the stump stays easy to tap.
#include <cmath>

#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

constexpr int kW = 150, kH = 172;
constexpr double kSize = 124;
constexpr int kFishW = 90, kFishH = 44;
constexpr int kFishFrames = 4;

void blackFront(cairo_t* cr, int i, int) {
    DragonLook look;
    look.eyes = i == 0 ? Eyes::Open : Eyes::Happy;
    look.mouth = i == 0 ? Mouth::Open : Mouth::Grin;
    look.lookY = 0.7;
    look.squashY = i == 0 ? 1.0 : 0.96;
    look.wings = i == 0 ? Wings::Mid : Wings::Folded;
    dragon(cr, kW / 2.0, kH - kSize / 2, kSize, Kin::Black, look);
}

void fish(cairo_t* cr, int i, int) {
    if (i == kFishFrames - 1) {  // only the bones are left
        setColor(cr, hex(0xf4f0e6));
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, 22, 22);
        cairo_line_to(cr, 70, 22);
        for (double x = 30; x <= 62; x += 8) {
            cairo_move_to(cr, x, 12);
            cairo_line_to(cr, x + 3, 32);
        }
        cairo_stroke(cr);
        cairo_move_to(cr, 70, 22);
        cairo_line_to(cr, 82, 12);
        cairo_line_to(cr, 82, 32);
        cairo_close_path(cr);
        fillFlat(cr, hex(0xf4f0e6), 2.5);
        ellipsePath(cr, 16, 22, 10, 11);
        fillFlat(cr, hex(0xf4f0e6), 2.5);
        eye(cr, 15, 19, 7, Eyes::Closed);
        return;
    }
    blueFish(cr, i);
}

[[maybe_unused]] const bool kRegistered = registerFrames("GamePlay03Atlas", [](FrameSink& s) {
    s.addAnimation("Dragon_Black_Front_", 2, kW, kH, blackFront);
    s.addAnimation("Fish_", kFishFrames, kFishW, kFishH, fish);
});

}  // namespace
