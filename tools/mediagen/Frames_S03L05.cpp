// Stage 3, level 5: the trunks built of logs, in the collision atlases, and
// the trunk base and the hit sign.
// Sizes: "Tree_Log" and "Tree_Log_Rev" are 64 x 28, stacked 24 apart so that
// neighbours overlap a little; the eight empty slots of a gap then leave
// about 188 points, room for the 100-point dragon. "Tree_Base" 90 x 80 reaches
// up under the first log (its bottom 72 above the foot). Level 7 stacks the
// same "Tree_Log" on the same "Tree_Base".
#include <cmath>

#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

void log(cairo_t* cr, bool rev) {
    roundedRect(cr, 4, 3, 56, 23, 7);
    fillShaded(cr, rev ? hex(0x7E5128) : hex(0x8B5A2B), 3.5);
    setColor(cr, hex(0x5E3B1B));
    cairo_set_line_width(cr, 2);
    const double y0 = rev ? 10 : 17;
    cairo_move_to(cr, 14, y0);
    cairo_line_to(cr, 34, y0 + (rev ? 2 : -2));
    cairo_move_to(cr, 40, 26 - y0 + 2);
    cairo_line_to(cr, 52, 26 - y0 + 2);
    cairo_stroke(cr);
    // A knot, on the other side for the reversed logs.
    ellipsePath(cr, rev ? 46 : 18, 14, 4, 3);
    fillFlat(cr, hex(0x6B4426), 2);
}

[[maybe_unused]] const bool kLog = registerFrames("GamePlay03TreeLogCache", [](FrameSink& s) {
    s.add("Tree_Log", 64, 28, [](cairo_t* cr) { log(cr, false); });
});
[[maybe_unused]] const bool kLogRev = registerFrames("GamePlay03TreeLogRevCache", [](FrameSink& s) {
    s.add("Tree_Log_Rev", 64, 28, [](cairo_t* cr) { log(cr, true); });
});

[[maybe_unused]] const bool kAtlas = registerFrames("GamePlay03Atlas", [](FrameSink& s) {
    s.add("Tree_Base", 90, 80, [](cairo_t* cr) {
        cairo_move_to(cr, 14, 4);
        cairo_line_to(cr, 76, 4);
        cairo_curve_to(cr, 76, 40, 80, 64, 88, 78);
        cairo_line_to(cr, 2, 78);
        cairo_curve_to(cr, 10, 64, 14, 40, 14, 4);
        cairo_close_path(cr);
        fillShaded(cr, hex(0x8B5A2B), 4);
        setColor(cr, hex(0x5E3B1B));
        cairo_set_line_width(cr, 2.5);
        cairo_move_to(cr, 30, 20);
        cairo_line_to(cr, 28, 60);
        cairo_move_to(cr, 58, 16);
        cairo_line_to(cr, 62, 54);
        cairo_stroke(cr);
        grassTuft(cr, 14, 78, 14, hex(0x58B03C));
        grassTuft(cr, 74, 78, 12, hex(0x58B03C));
    });
    s.add("Hit_Sign", 120, 120, [](cairo_t* cr) {
        star(cr, 60, 60, 56, hex(0xF9D34A), 10, 5, 0.6);
        label(cr, "!", 60, 60, 56, hex(0xE23B2E));
    });
});

}  // namespace
