// Stage 2, level 2: the five flapping dragons, drawn in parts so the level can
// flap the wings and lift the body on its own. A body stands on the middle of
// its bottom edge; the wings' top left corners sit at fixed offsets from that
// point (the level's table), so each wing's shoulder is drawn where the body's
// flank will be.
#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

struct Kind {
    Kin kin;
    double size;  // figure height
};
// Wing offsets of the level put the wings' tops 93 to 134 points above the
// feet: the bodies are sized to match.
constexpr Kind kKinds[5] = {
    {Kin::Red, 118}, {Kin::Blue, 118}, {Kin::Green, 104}, {Kin::Brown, 150}, {Kin::Black, 140}};

int bodyW(double size) {
    return int(size * 1.3);
}
int bodyH(double size) {
    return int(size + 10);
}

[[maybe_unused]] const bool kRegistered = registerFrames("GamePlay02Atlas", [](FrameSink& s) {
    for (const Kind& k : kKinds) {
        const std::string name = std::string("Dragon_") + kinName(k.kin);
        const int w = bodyW(k.size), h = bodyH(k.size);
        s.add(name + "_Base", w, h, [k, w, h](cairo_t* cr) {
            DragonLook look;
            look.wings = Wings::None;
            look.mouth = Mouth::Grin;
            look.lookY = -0.6;
            dragon(cr, w / 2.0, h - 4 - k.size / 2, k.size, k.kin, look);
        });
        s.addAnimation(name + "_Wing_Left_", 3, kFlapWingW, kFlapWingH,
                       [k](cairo_t* cr, int i, int) { flapWing(cr, i, 1, k.kin); });
        s.addAnimation(name + "_Wing_Right_", 3, kFlapWingW, kFlapWingH,
                       [k](cairo_t* cr, int i, int) { flapWing(cr, i, -1, k.kin); });
    }
    s.add("Dragon_Blue_Ear", 44, 140, blueEarFin);
    s.add("Shadow", kShadowW, kShadowH, groundShadow);
});

}  // namespace
