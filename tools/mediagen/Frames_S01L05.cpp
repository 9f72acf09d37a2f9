// Stage 1, level 5: the ring that marks the picked egg, and the resting poses of
// the blue, brown and black dragons that wait for their eggs (the red and green
// ones are the walkers' first frames). The level shrinks the ring from full
// size to 0.8 around an egg shown at 1.2, so even at 0.8 the ring (128 x 144
// inside) clears the egg. The dragons match the walkers: 150 x 130, the
// dragon's centre at the frame's centre.
#include <cmath>
#include <string>

#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

constexpr int kW = 170, kH = 190;
constexpr int kDragonW = 150, kDragonH = 130;
constexpr double kDragonSize = 110;

void restingDragon(FrameSink& s, const std::string& name, Kin kin, Mouth mouth) {
    s.add(name, kDragonW, kDragonH, [kin, mouth](cairo_t* cr) {
        DragonLook look;
        look.mouth = mouth;
        dragon(cr, kDragonW / 2.0, kDragonH / 2.0, kDragonSize, kin, look);
    });
}

[[maybe_unused]] const bool kRegistered = registerFrames("GamePlay01Atlas", [](FrameSink& s) {
    restingDragon(s, "Dragon_Blue_Slide_Cut_0001", Kin::Blue, Mouth::Smile);
    restingDragon(s, "Dragon_Brown_Burrow_Cut_0001", Kin::Brown, Mouth::Grin);
    restingDragon(s, "Dragon_Black_Poof_Cut_0001", Kin::Black, Mouth::Grin);
    s.add("Egg_Highlight", kW, kH, [](cairo_t* cr) {
        const double cx = kW / 2.0, cy = kH / 2.0, rx = kW / 2.0 - 10, ry = kH / 2.0 - 10;
        // Soft glow inside the ring.
        cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 10, cx, cy, ry);
        cairo_pattern_add_color_stop_rgba(glow, 0.0, 1, 0.95, 0.6, 0.0);
        cairo_pattern_add_color_stop_rgba(glow, 0.75, 1, 0.9, 0.45, 0.25);
        cairo_pattern_add_color_stop_rgba(glow, 1.0, 1, 0.85, 0.3, 0.55);
        ellipsePath(cr, cx, cy, rx, ry);
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
        // The ring: a dark border round a thick golden band.
        ellipsePath(cr, cx, cy, rx, ry);
        setColor(cr, ink());
        cairo_set_line_width(cr, 14);
        cairo_stroke(cr);
        ellipsePath(cr, cx, cy, rx, ry);
        setColor(cr, hex(0xffd23f));
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        // Sparkles round the ring.
        for (int i = 0; i < 4; ++i) {
            const double a = -kPi / 4 + i * kPi / 2;
            star(cr, cx + std::cos(a) * rx, cy + std::sin(a) * ry, 12, hex(0xfff3b0), 4, 2.5, 0.4);
        }
    });
});

}  // namespace
