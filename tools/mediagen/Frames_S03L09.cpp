// Stage 3, level 9: the bushes the dragons hide in, the question board and the
// blue and green dragons ("GamePlay03Atlas"; the brown and black ones come from
// levels 6 and 7, all in the same 150 x 172 box with the feet on the bottom).
// Sizes the level relies on:
// - "Green_Bush_" 4 frames of 260 x 245 (closed, parting, parting, open): the
//   slots are 300 x 250 apart, so bushes never overlap. The leaves (230 wide,
//   their top about 80 from the frame's top) cover a dragon of the 150 x 172
//   box hidden with its feet at (130, 210); at its peek position (80 to 120 to
//   the right, 20 to 40 up) its head and one side show over the right shoulder
//   of the bush and in the gap to the next bush. The open frame pushes the leaves aside so the
//   dragon inside shows.
// - "Board" 360 x 260: the asked dragon sits left of the centre, a big "?" on
//   the right.
#include <cmath>

#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

constexpr int kBushW = 260, kBushH = 245;
constexpr double kBushX = 128;  // the leaves centre on the hidden dragon
constexpr int kW = 150, kH = 172;
constexpr double kSize = 124;

void greenBush(cairo_t* cr, int i, int n) {
    const double t = n > 1 ? double(i) / (n - 1) : 0;
    const double base = kBushH - 4;
    // The bush parts into two smaller bushes that sink to the sides as it opens.
    if (i == 0) {
        bush(cr, kBushX, base, 230, 170, hex(0x3fa535));
        return;
    }
    for (int side : {-1, 1})
        bush(cr, kBushX + side * 85 * t, base, 230 - 140 * t, 170 - 95 * t, hex(0x3fa535));
    // Leaves flying off while it opens.
    if (i > 0 && i < n - 1) {
        Rng rng(90 + i);
        for (int k = 0; k < 6; ++k) {
            cairo_save(cr);
            cairo_translate(cr, rng.range(60, 200), rng.range(30, 120));
            cairo_rotate(cr, rng.range(0, kPi));
            ellipsePath(cr, 0, 0, 11, 5);
            fillFlat(cr, hex(0x57c247), 2);
            cairo_restore(cr);
        }
    }
}

void board(cairo_t* cr) {
    panel(cr, 0, 0, 360, 260);
    text(cr, "?", 268, 132, 120, hex(0xff8a3d), Align::Center, 6, ink());
}

void sidekick(FrameSink& s, const char* name, Kin kin, Mouth mouth, Eyes eyes) {
    s.add(name, kW, kH, [kin, mouth, eyes](cairo_t* cr) {
        DragonLook look;
        look.mouth = mouth;
        look.eyes = eyes;
        dragon(cr, kW / 2.0, kH - kSize / 2, kSize, kin, look);
    });
}

[[maybe_unused]] const bool kRegistered = registerFrames("GamePlay03Atlas", [](FrameSink& s) {
    s.addAnimation("Green_Bush_", 4, kBushW, kBushH, greenBush);
    s.add("Board", 360, 260, board);
    sidekick(s, "Dragon_Blue_Slide_Cut_0001", Kin::Blue, Mouth::Smile, Eyes::Open);
    sidekick(s, "Dragon_Green_Loop_Cut_0001", Kin::Green, Mouth::Grin, Eyes::Happy);
});

}  // namespace
