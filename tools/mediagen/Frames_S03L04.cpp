// Stage 3, level 4: the green dragon and the rolling log, in the collision
// atlases (their transparent outlines are what the pixel test compares).
// Sizes: "Dragon_Green_Wings_" 100 x 90, four frames of a flapping dragon; the
// first, which both levels test pixel by pixel, holds its wings up and covers
// about 80 x 80, so it fits the gaps of level 5 (about 190 high) and the
// corridors between its trunks (about 98 wide). A hop lifts the feet 100
// points, so a log of 64 x 64 ("Wheel_Log", rolling on the ground with its
// centre 30 above it) can be cleared with a well-timed hop.
#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

[[maybe_unused]] const bool kDragon =
    registerFrames("GamePlay03DragonGreenCache", [](FrameSink& s) {
        s.addAnimation("Dragon_Green_Wings_", 4, 100, 90, [](cairo_t* cr, int i, int) {
            const double angles[4] = {1.2, 0.7, 0.2, 0.7};
            const double span = i == 0 ? 30 : 36;
            wing(cr, 44, 40, span, angles[i], -1, Kin::Green, 3);
            DragonLook look;
            look.pose = Pose::Fly;
            look.wings = Wings::None;
            look.legs = 0.6;
            look.mouth = Mouth::Grin;
            dragon(cr, 50, 50, 66, Kin::Green, look);
            wing(cr, 56, 38, span, angles[i], 1, Kin::Green, 3);
        });
    });

[[maybe_unused]] const bool kLog = registerFrames("GamePlay03WheelLogCache", [](FrameSink& s) {
    s.add("Wheel_Log", 64, 64, [](cairo_t* cr) {
        cairo_arc(cr, 32, 32, 28, 0, 2 * kPi);
        fillShaded(cr, hex(0x8B5A2B), 4);
        cairo_arc(cr, 32, 32, 20, 0, 2 * kPi);
        fillFlat(cr, hex(0xE3B777), 2.5);
        setColor(cr, hex(0xB07D45));
        cairo_set_line_width(cr, 2);
        for (double r : {13.0, 7.0}) {
            cairo_arc(cr, 32, 32, r, 0, 2 * kPi);
            cairo_stroke(cr);
        }
        // A crack so the spin shows.
        setColor(cr, ink());
        cairo_set_line_width(cr, 2.5);
        cairo_move_to(cr, 32, 32);
        cairo_line_to(cr, 46, 22);
        cairo_stroke(cr);
    });
});

}  // namespace
