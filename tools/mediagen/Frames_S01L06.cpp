// Stage 1, level 6: the black dragon's nest, the bush the egg is hidden in, the
// sleeping black dragon (asleep, waking, angry, angry after its leap) and the "Z"
// balloon it sends up.
//
// Sizes: the nest is laid out around "Egg_Black" at (890, 420) so that the egg sits in
// it between the two halves (back 172 x 100 at (840, 440), front 192 x 90 at (830, 462),
// both with their rim at y = 470 on screen). The sleeper is 300 x 200 at (930, 390): its
// body lies in the right part of the frame, clear of the egg, with the head on the left
// where the balloons start (970, 400). The bush (170 x 130 at (170, 390)) hides part of
// the egg once it is dropped at x = 270.
#include "Draw.h"
#include "FrameRegistry.h"

namespace {
using namespace mediagen;
using namespace mediagen::draw;

void sleeper(cairo_t* cr, int index) {
    DragonLook look;
    switch (index) {
        case 0:  // asleep
            look.pose = Pose::Sleep;
            look.eyes = Eyes::Closed;
            look.mouth = Mouth::Flat;
            break;
        case 1:  // waking: head up, eyes open
            look.pose = Pose::Sit;
            look.eyes = Eyes::Surprised;
            look.mouth = Mouth::Flat;
            break;
        case 2:  // angry, about to leap
            look.pose = Pose::Stand;
            look.eyes = Eyes::Angry;
            look.mouth = Mouth::Open;
            look.wings = Wings::Up;
            break;
        default:  // angry after the leap, breathing fire
            look.pose = Pose::Stand;
            look.eyes = Eyes::Angry;
            look.mouth = Mouth::Fire;
            look.breath = 0.8;
            look.wings = Wings::Up;
            break;
    }
    look.facing = -1;  // towards the thief, on the left
    if (index == 0)
        dragon(cr, 185, 130, 150, Kin::Black, look);
    else
        dragon(cr, 190, 105, 165, Kin::Black, look);
}

[[maybe_unused]] const bool kRegistered = registerFrames("GamePlay01Atlas", [](FrameSink& s) {
    s.add("Nest_Back_Black", 172, 100,
          [](cairo_t* cr) { nestBack(cr, 86, 30, 160, palette(Kin::Black).body); });
    s.add("Nest_Front_Black", 192, 90,
          [](cairo_t* cr) { nestFront(cr, 96, 8, 176, palette(Kin::Black).body); });
    s.add("Bush", 170, 130, [](cairo_t* cr) { bush(cr, 85, 126, 162, 122); });
    s.addAnimation("Dragon_Black_Sleep_", 4, 300, 200,
                   [](cairo_t* cr, int i, int) { sleeper(cr, i); });
    s.add("Text_Baloon_Z", 80, 80, [](cairo_t* cr) {
        // A round thought balloon with a big "Z".
        ellipsePath(cr, 40, 38, 34, 32);
        fillShaded(cr, hex(0xf4f7ff), kOutline * 0.8);
        ellipsePath(cr, 14, 70, 6, 5);
        fillFlat(cr, hex(0xf4f7ff), kOutline * 0.5);
        text(cr, "Z", 40, 38, 44, hex(0x5a4fcf), Align::Center, 3, ink());
    });
});

}  // namespace
