// Stage 3, level 5: the logs above the gaps (collision atlas) and the hit
// sign. The trunk's base and its logs below the gap are the stump levels'
// "Tree_Base" and "Tree_Log"; "Tree_Log_Rev" has the same size, 104 x 26, so
// the eight empty slots of a gap leave about 190 points and the trunks (about
// 100 wide, 200 apart) leave about 98 between them: room for the dragon, whose
// tested first frame covers about 80 x 80.
#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

// The log above a gap: the trunk's own log ("Tree_Log", drawn with the stump
// levels) turned over, so the grain and the knot differ from the ones below.
void logRev(cairo_t* cr) {
    roundedRect(cr, 4, 2.5, 96, 21, 8);
    fillShaded(cr, hex(0x9c6434), 3.5);
    setColor(cr, hex(0x7a4a22));
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 88, 17);
    cairo_curve_to(cr, 64, 20, 44, 14, 16, 18);
    cairo_move_to(cr, 84, 9);
    cairo_curve_to(cr, 58, 6, 34, 12, 20, 8);
    cairo_stroke(cr);
    ellipsePath(cr, 42, 13, 5, 3);
    fillFlat(cr, hex(0x7a4a22), 1.5);
}

[[maybe_unused]] const bool kLogRev = registerFrames(
    "GamePlay03TreeLogRevCache", [](FrameSink& s) { s.add("Tree_Log_Rev", 104, 26, logRev); });

[[maybe_unused]] const bool kAtlas = registerFrames("GamePlay03Atlas", [](FrameSink& s) {
    s.add("Hit_Sign", 120, 120, [](cairo_t* cr) {
        star(cr, 60, 60, 56, hex(0xF9D34A), 10, 5, 0.6);
        label(cr, "!", 60, 60, 56, hex(0xE23B2E));
    });
});

}  // namespace
