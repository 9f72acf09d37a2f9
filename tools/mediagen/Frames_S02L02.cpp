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
constexpr int kWingW = 90, kWingH = 84;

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
        const double angles[3] = {0.15, 0.75, -0.35};  // rest, up, down
        s.addAnimation(name + "_Wing_Left_", 3, kWingW, kWingH,
                       [k, angles](cairo_t* cr, int i, int) {
                           wing(cr, 8, kWingH * 0.62, kWingW * 0.9, angles[i], 1, k.kin);
                       });
        s.addAnimation(name + "_Wing_Right_", 3, kWingW, kWingH,
                       [k, angles](cairo_t* cr, int i, int) {
                           wing(cr, kWingW - 8, kWingH * 0.62, kWingW * 0.9, angles[i], -1, k.kin);
                       });
    }
    // The blue dragon's ear fin: the frame stands on the ground with the body,
    // the fin itself drawn at its top, on the head.
    s.add("Dragon_Blue_Ear", 44, 140, [](cairo_t* cr) {
        const Palette p = palette(Kin::Blue);
        cairo_move_to(cr, 10, 40);
        cairo_curve_to(cr, 4, 22, 12, 6, 30, 4);
        cairo_curve_to(cr, 26, 16, 30, 30, 36, 40);
        cairo_close_path(cr);
        fillShaded(cr, p.spot, 3.5);
    });
    s.add("Shadow", 130, 34, [](cairo_t* cr) {
        cairo_pattern_t* g = cairo_pattern_create_radial(65, 17, 4, 65, 17, 62);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.1, 0.08, 0.05, 0.45);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.08, 0.05, 0.0);
        cairo_save(cr);
        cairo_translate(cr, 65, 17);
        cairo_scale(cr, 1, 0.26);
        cairo_translate(cr, -65, -17);
        cairo_set_source(cr, g);
        cairo_arc(cr, 65, 17, 64, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_pattern_destroy(g);
    });
});

}  // namespace
