// Pictures the stump levels share with the maze level: the stump base
// ("GamePlay03Atlas", also the trunks' foot there) and one log of the trunks
// ("GamePlay03TreeLogCache", the pixel-tested log there).
// Kept apart so that whoever draws them for the other levels can take them
// over by moving this file's painters into their own.
// Sizes:
// - "Tree_Base" 140 x 72: logs stand on it 72 points above its foot; 140 wide
//   leaves the five stumps of level 7 (150 apart) a small gap.
// - "Tree_Log" 104 x 26: logs are stacked 24 apart and overlap by 2 so the
//   trunk reads as one; fully transparent around the log's outline.
#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

void treeBase(cairo_t* cr) {
    // Roots spreading on the ground.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, 70 + side * 40, 40);
        cairo_curve_to(cr, 70 + side * 56, 58, 70 + side * 62, 64, 70 + side * 66, 68);
        cairo_line_to(cr, 70 + side * 38, 68);
        cairo_close_path(cr);
        fillShaded(cr, hex(0x8a5530), 3.5);
    }
    cairo_move_to(cr, 22, 16);
    cairo_line_to(cr, 22, 62);
    cairo_curve_to(cr, 40, 70, 100, 70, 118, 62);
    cairo_line_to(cr, 118, 16);
    cairo_close_path(cr);
    fillShaded(cr, hex(0x9a6234), 4.5);
    setColor(cr, hex(0x6e3f1c));
    cairo_set_line_width(cr, 2.5);
    for (double x : {40.0, 66.0, 94.0}) {
        cairo_move_to(cr, x, 26);
        cairo_line_to(cr, x + 2, 60);
    }
    cairo_stroke(cr);
    ellipsePath(cr, 70, 16, 48, 12);
    fillShaded(cr, hex(0xf0c98a), 4);
    setColor(cr, hex(0xc08a4c));
    cairo_set_line_width(cr, 2);
    for (double k : {0.7, 0.42, 0.15}) {
        ellipsePath(cr, 70, 16, 48 * k, 12 * k);
        cairo_stroke(cr);
    }
}

void treeLog(cairo_t* cr) {
    roundedRect(cr, 4, 2.5, 96, 21, 8);
    fillShaded(cr, hex(0xa86d3a), 3.5);
    setColor(cr, hex(0x7a4a22));
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 16, 9);
    cairo_curve_to(cr, 40, 6, 60, 12, 88, 8);
    cairo_move_to(cr, 20, 17);
    cairo_curve_to(cr, 46, 20, 70, 14, 84, 18);
    cairo_stroke(cr);
    ellipsePath(cr, 62, 13, 5, 3);
    fillFlat(cr, hex(0x7a4a22), 1.5);
}

[[maybe_unused]] const bool kAtlas =
    registerFrames("GamePlay03Atlas", [](FrameSink& s) { s.add("Tree_Base", 140, 72, treeBase); });

[[maybe_unused]] const bool kLogs = registerFrames(
    "GamePlay03TreeLogCache", [](FrameSink& s) { s.add("Tree_Log", 104, 26, treeLog); });

}  // namespace
