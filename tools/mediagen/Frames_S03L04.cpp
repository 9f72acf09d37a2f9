// Stage 3, level 4: the green dragon and the rolling log, in the collision
// atlases (their transparent outlines are what the pixel test compares).
// Sizes: "Dragon_Green_Wings_" 120 x 100, four frames of a flapping dragon; a
// hop lifts its feet 100 points, so a log of 64 x 64 ("Wheel_Log", rolling on
// the ground with its centre 30 above it) can be cleared with a well-timed
// hop. Level 5 flies the same frames through gaps about 190 points high.
#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

[[maybe_unused]] const bool kDragon =
    registerFrames("GamePlay03DragonGreenCache", [](FrameSink& s) {
        s.addAnimation("Dragon_Green_Wings_", 4, 120, 100, [](cairo_t* cr, int i, int) {
            const double angles[4] = {0.5, 0.9, 0.2, -0.3};
            wing(cr, 52, 46, 44, angles[i], -1, Kin::Green, 3);
            DragonLook look;
            look.pose = Pose::Fly;
            look.wings = Wings::None;
            look.legs = 0.6;
            look.mouth = Mouth::Grin;
            dragon(cr, 62, 56, 82, Kin::Green, look);
            wing(cr, 66, 44, 46, angles[i], 1, Kin::Green, 3);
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
