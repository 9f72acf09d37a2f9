// Stage 2, level 4: the four foods in three states, the well-cooked window on
// the meter, the cooking labels and the points pop-ups. The meter, the dragon's
// breath, the fireball and the flame marker come with level 3's frames.
//
// "WellCooked_Area" is 30 wide: placed at x 590 it covers exactly the stretch
// of the meter (over 590, up to 620) that scores 25 and cooks the food well.
#include <string>

#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

// The foods below are drawn at fixed coordinates, so changing this size crops or pads their
// pictures instead of scaling them.
constexpr int kFoodW = 120, kFoodH = 86;
constexpr int kLabelW = 190, kLabelH = 46;

// Raw, well cooked, overcooked.
Rgb cook(Rgb raw, int state) {
    if (state == 0) return raw;
    if (state == 1) return mix(raw, hex(0xB8642A), 0.75);
    // Any state other than 0 or 1 ends here, so no state goes without a colour.
    return mix(raw, hex(0x2A1E18), 0.85);
}

// Raw food gets no marks. Otherwise three slanted strokes are centred on cx, 0.22 of w apart,
// which is 15.4 for the 70 that the foods pass.
void grillMarks(cairo_t* cr, double cx, double cy, double w, int state) {
    if (state == 0) return;
    setColor(cr, state == 1 ? hex(0x6B3514) : hex(0x120C0A), 0.8);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = -1; k <= 1; ++k) {
        // For the fish (cx 60, cy 48, w 70) the first stroke runs from (36.6, 36) to (52.6, 60).
        cairo_move_to(cr, cx + k * w * 0.22 - 8, cy - 12);
        cairo_line_to(cr, cx + k * w * 0.22 + 8, cy + 12);
    }
    cairo_stroke(cr);
}

// Only overcooked food smokes. The foods call this last so that the puffs lie over everything
// else.
void smoke(cairo_t* cr, int state) {
    if (state != 2) return;
    smokePuff(cr, 30, 16, 10, 0.5, hex(0x6E6A66));
    smokePuff(cr, 48, 10, 8, 0.7, hex(0x6E6A66));
}

void fish(cairo_t* cr, int state) {
    const Rgb body = cook(hex(0x6FB7E0), state);
    const double cx = 64, cy = 48;
    // The tail goes first: its point at x 22 lies just inside the body, whose left end is at x 20,
    // so the body's outline covers the joint.
    cairo_move_to(cr, 22, cy);
    cairo_line_to(cr, 6, cy - 20);
    cairo_line_to(cr, 8, cy + 20);
    cairo_close_path(cr);
    fillShaded(cr, shade(body, 0.85), 4);
    ellipsePath(cr, cx, cy, 44, 24);
    fillShaded(cr, body, 4.5);
    grillMarks(cr, cx - 4, cy, 70, state);
    eye(cr, cx + 26, cy - 6, 12, state == 2 ? Eyes::Closed : Eyes::Open);
    smoke(cr, state);
}

void meat(cairo_t* cr, int state) {
    const double cx = 56, cy = 50;
    // The bone.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx + 20, cy);
    cairo_line_to(cr, 106, cy - 14);
    setColor(cr, ink());
    cairo_set_line_width(cr, 16);
    // The path is kept for a second, narrower stroke: 16 of ink under 8 of bone leaves an outline
    // 4 wide on each side.
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xF4EBD8));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    ellipsePath(cr, 108, cy - 20, 8, 8);
    fillShaded(cr, hex(0xF4EBD8), 3.5);
    ellipsePath(cr, 110, cy - 8, 8, 8);
    fillShaded(cr, hex(0xF4EBD8), 3.5);
    // Drawn after the bone to hide its inner end at x 76, since the meat reaches to x 98.
    ellipsePath(cr, cx, cy, 42, 30);
    fillShaded(cr, cook(hex(0xD9534F), state), 4.5);
    ellipsePath(cr, cx - 6, cy - 4, 24, 14);
    fillFlat(cr, cook(hex(0xF2A7A0), state), 0);
    grillMarks(cr, cx, cy, 70, state);
    smoke(cr, state);
}

void chicken(cairo_t* cr, int state) {
    const Rgb skin = cook(hex(0xF5D08A), state);
    const double cx = 58, cy = 52;
    // The two side pieces come before the body, which overlaps their inner parts.
    for (int side : {-1, 1}) {
        ellipsePath(cr, cx + side * 30, cy + 18, 14, 12);
        fillShaded(cr, skin, 4);
    }
    ellipsePath(cr, cx, cy, 44, 28);
    fillShaded(cr, skin, 4.5);
    grillMarks(cr, cx, cy - 2, 70, state);
    smoke(cr, state);
}

[[maybe_unused]] const bool kRegistered = registerFrames("GamePlay02Atlas", [](FrameSink& s) {
    // The frame index is passed on as the cooking state, so the frame order must stay raw, well
    // cooked, overcooked.
    s.addAnimation("Fish_", 3, kFoodW, kFoodH, [](cairo_t* cr, int i, int) { fish(cr, i); });
    s.addAnimation("Meat_", 3, kFoodW, kFoodH, [](cairo_t* cr, int i, int) { meat(cr, i); });
    s.addAnimation("Chicken_", 3, kFoodW, kFoodH, [](cairo_t* cr, int i, int) { chicken(cr, i); });
    s.add("WellCooked_Area", 30, 42, [](cairo_t* cr) {
        // Inset by 1 so that the border, 2 wide and centred on this edge, just fills the 30 x 42
        // frame without being cut.
        roundedRect(cr, 1, 1, 28, 40, 5);
        setColor(cr, hex(0x7BE05A), 0.55);
        cairo_fill_preserve(cr);
        setColor(cr, Rgb{1, 1, 1}, 0.9);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
    struct CookedLabel {
        const char* name;
        const char* words;
        std::uint32_t colour;
    };
    const CookedLabel labels[3] = {{"UnderCooked", "Under Cooked", 0xF4EBD8},
                                   {"WellCooked", "Well Cooked", 0x9BE86E},
                                   {"OverCooked", "Over Cooked", 0xF0A070}};
    for (const CookedLabel& l : labels) {
        // Copied and captured by value, so the drawing function does not depend on the local
        // array.
        const std::string words = l.words;
        const std::uint32_t colour = l.colour;
        s.add(l.name, kLabelW, kLabelH, [words, colour](cairo_t* cr) {
            label(cr, words, kLabelW / 2.0, kLabelH / 2.0, 30, hex(colour));
        });
    }
    for (const char* points : {"0", "5", "10", "20", "25"}) {
        // The sign is only in the drawn text: frame "5" shows "+5", while "0" stays bare. The
        // conversion to a string makes the comparison one of text, not of pointers.
        const std::string shown = std::string(points) == "0" ? "0" : std::string("+") + points;
        s.add(points, 90, 56,
              [shown](cairo_t* cr) { label(cr, shown, 45, 28, 44, hex(0xF9D34A)); });
    }
});

}  // namespace
