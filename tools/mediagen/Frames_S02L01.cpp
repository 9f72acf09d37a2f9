// Stage 2, level 1: the finish line the five walkers race to. It stands from
// y 160 to the bottom of the field, left of where the dragons end (x 910 to 930).
#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

constexpr int kW = 60, kH = 540;

[[maybe_unused]] const bool kRegistered = registerFrames("GamePlay02Atlas", [](FrameSink& s) {
    s.add("Finish_Line", kW, kH, [](cairo_t* cr) {
        // Chequered band between two posts, a pennant on top.
        const double band = 28, bx = (kW - band) / 2, top = 60;
        const double cell = band / 2;
        for (int row = 0; top + row * cell < kH - 10; ++row) {
            for (int col = 0; col < 2; ++col) {
                setColor(cr, ((row + col) % 2) ? ink() : Rgb{1, 1, 1}, 0.9);
                cairo_rectangle(cr, bx + col * cell, top + row * cell, cell, cell);
                cairo_fill(cr);
            }
        }
        roundedRect(cr, bx, top, band, kH - 10 - top, 4);
        setColor(cr, ink());
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // Post top with a little red flag.
        cairo_move_to(cr, kW / 2.0, top);
        cairo_line_to(cr, kW / 2.0, 8);
        setColor(cr, ink());
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        cairo_move_to(cr, kW / 2.0, 8);
        cairo_line_to(cr, kW - 4.0, 20);
        cairo_line_to(cr, kW / 2.0, 34);
        cairo_close_path(cr);
        fillShaded(cr, hex(0xE8402A), 3);
        ellipsePath(cr, kW / 2.0, 8, 5, 5);
        fillShaded(cr, hex(0xF5C542), 2);
    });
});

}  // namespace
