// Stage 3, level 1: the fruits, the branch they hang from, the flying red
// dragon with its bag, and the meter shared with level 2.
// Sizes: "Fruits_Melon" 84 x 84 is the largest fruit, so its frame serves as
// every fruit's touch area; the dragon 200 x 160 and the bag 120 x 100 hang
// below it (the bag's top 40 below the dragon's centre) so that a caught fruit
// drawn to 100 below the centre lands inside the bag; "HatchMeter_Core" is
// 16 x 357, the full height of the meter, behind the glass 16 x 358 at 40
// below the base's top (base 54 x 450).
#include <cmath>

#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

// Draws from the foot at (x, y + h) up to the tip at (x + 4, y), with a leaf at 0.45 of the
// height. The fruit painters call it last, so it lies over the body, and pick y + h to meet the
// fruit's top.
void stem(cairo_t* cr, double x, double y, double h) {
    cairo_move_to(cr, x, y + h);
    cairo_curve_to(cr, x - 2, y + h * 0.5, x + 3, y + h * 0.3, x + 4, y);
    tube(cr, 5, hex(0x7A5230), 2.5);
    // The save and restore keep the leaf's shift and turn from moving whatever the caller draws
    // next.
    cairo_save(cr);
    cairo_translate(cr, x + 9, y + h * 0.45);
    cairo_rotate(cr, -0.5);
    ellipsePath(cr, 0, 0, 9, 4.5);
    fillShaded(cr, hex(0x58B03C), 2.5);
    cairo_restore(cr);
}

void apple(cairo_t* cr) {
    cairo_move_to(cr, 30, 22);
    // The outline starts and ends in the notch at (30, 22), which is where the foot of stem(29, 2,
    // 20) lands: 2 + 20 = 22.
    cairo_curve_to(cr, 44, 10, 60, 22, 56, 42);
    cairo_curve_to(cr, 53, 60, 40, 66, 30, 60);
    cairo_curve_to(cr, 20, 66, 7, 60, 4, 42);
    cairo_curve_to(cr, 0, 22, 16, 10, 30, 22);
    cairo_close_path(cr);
    fillShaded(cr, hex(0xE23B2E), 4);
    shine(cr, 18, 32, 6, 9);
    stem(cr, 29, 2, 20);
}

void orange(cairo_t* cr) {
    ellipsePath(cr, 31, 36, 27, 25);
    fillShaded(cr, hex(0xF7941D), 4);
    setColor(cr, hex(0xC86A10), 0.6);
    for (int k = 0; k < 6; ++k) {
        // Column k % 3 and row k / 3 place two rows of three pores; k = 4 gives (31, 44). Filling
        // inside the loop empties the path, so no line joins one pore to the next.
        cairo_arc(cr, 22 + (k % 3) * 9, 34 + (k / 3) * 10, 1.4, 0, 2 * kPi);
        cairo_fill(cr);
    }
    shine(cr, 21, 27, 6, 7);
    stem(cr, 30, 2, 12);
}

void grape(cairo_t* cr) {
    // Berries are painted in this order, so later ones overlap earlier ones: neighbours in a row
    // are 14 apart but 18 across.
    const double pts[][2] = {{16, 24}, {30, 22}, {44, 24}, {23, 38}, {37, 38}, {16, 51},
                             {30, 52}, {44, 51}, {23, 64}, {37, 64}, {30, 74}};
    for (auto& p : pts) {
        cairo_arc(cr, p[0], p[1], 9, 0, 2 * kPi);
        fillShaded(cr, hex(0x8E4BB5), 3);
        shine(cr, p[0] - 3, p[1] - 3, 2.5, 3, 0.5);
    }
    stem(cr, 30, 1, 14);
}

void banana(cairo_t* cr) {
    cairo_move_to(cr, 16, 12);
    cairo_curve_to(cr, 6, 34, 20, 62, 58, 64);
    cairo_curve_to(cr, 66, 62, 66, 56, 60, 55);
    cairo_curve_to(cr, 34, 52, 24, 34, 26, 14);
    cairo_close_path(cr);
    fillShaded(cr, hex(0xF8D64E), 4);
    // This cap covers the blunt top edge between (26, 14) and (16, 12), in place of the stem the
    // other fruits get.
    roundedRect(cr, 15, 4, 11, 12, 3);
    fillFlat(cr, hex(0x6B8E23), 3);
}

void melon(cairo_t* cr) {
    ellipsePath(cr, 42, 46, 38, 34);
    fillShaded(cr, hex(0x4CA23A), 4);
    setColor(cr, hex(0x2F6E25));
    cairo_set_line_width(cr, 4);
    for (int k = -2; k <= 2; ++k) {
        cairo_move_to(cr, 42 + k * 12, 14);
        // The control points spread wider than the ends, so stripes bulge more the further they
        // are from the middle: k = 0 is straight, k = 2 runs from x 66 out to about 78 and back.
        cairo_curve_to(cr, 42 + k * 20, 36, 42 + k * 20, 58, 42 + k * 12, 78);
        cairo_stroke(cr);
    }
    // The stripes cross the rim, so the edge is stroked once more on top of them.
    ellipsePath(cr, 42, 46, 38, 34);
    cairo_set_line_width(cr, 4);
    setColor(cr, ink());
    cairo_stroke(cr);
    shine(cr, 26, 32, 8, 10, 0.4);
    stem(cr, 41, 2, 12);
}

// i picks the wobble and must be 0 to 2. Both layers take their width from it (96, 101, 93), so
// back and front fit only when they show the same frame.
void bag(cairo_t* cr, int i, bool back) {
    const double wob[3] = {0, 5, -3};
    const double w = 96 + wob[i], cx = 60;
    if (back) {
        // The bag's open mouth behind the fruit.
        ellipsePath(cr, cx, 16, w / 2, 12);
        fillFlat(cr, hex(0x6B4426), 4);
        return;
    }
    cairo_move_to(cr, cx - w / 2, 16);
    cairo_curve_to(cr, cx - w / 2 - 4, 70 + wob[i], cx - 30, 96, cx, 96);
    cairo_curve_to(cr, cx + 30, 96, cx + w / 2 + 4, 70 + wob[i], cx + w / 2, 16);
    // The front rim sags to y 26.5 in the middle, leaving most of the mouth ellipse (y 4 to 28)
    // visible above it.
    cairo_curve_to(cr, cx + 20, 30, cx - 20, 30, cx - w / 2, 16);
    cairo_close_path(cr);
    fillShaded(cr, hex(0xB5834C), 4);
    // Stitches and two straps up to the dragon.
    setColor(cr, hex(0x7C532B));
    cairo_set_line_width(cr, 3);
    for (int k = 0; k < 5; ++k) {
        cairo_move_to(cr, cx - 34 + k * 17, 42);
        cairo_line_to(cr, cx - 30 + k * 17, 48);
        cairo_stroke(cr);
    }
    // Both straps go into one path as separate pieces, so a single tube call paints them; they end
    // on the frame's top edge.
    cairo_move_to(cr, cx - w / 2 + 6, 18);
    cairo_line_to(cr, cx - 22, 0);
    cairo_move_to(cr, cx + w / 2 - 6, 18);
    cairo_line_to(cr, cx + 22, 0);
    tube(cr, 5, hex(0x8A5A30), 2);
}

[[maybe_unused]] const bool kRegistered = registerFrames("GamePlay03Atlas", [](FrameSink& s) {
    s.add("Fruits_Apple", 60, 66, apple);
    s.add("Fruits_Orange", 62, 62, orange);
    s.add("Fruits_Grape", 60, 84, grape);
    s.add("Fruits_Banana", 70, 70, banana);
    s.add("Fruits_Melon", 84, 84, melon);
    s.add("Branch", 64, 26, [](cairo_t* cr) {
        cairo_move_to(cr, -4, 12);
        cairo_line_to(cr, 68, 12);
        tube(cr, 14, hex(0x8B5A2B), 3.5);
        setColor(cr, hex(0x5E3B1B));
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 8, 10);
        cairo_line_to(cr, 30, 11);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, 46, 6);
        cairo_rotate(cr, -0.4);
        ellipsePath(cr, 0, 0, 10, 5);
        fillShaded(cr, hex(0x58B03C), 2.5);
        cairo_restore(cr);
    });
    s.addAnimation("Dragon_Red_Flying_", 3, 200, 160, [](cairo_t* cr, int i, int) {
        DragonLook look;
        look.pose = Pose::Fly;
        look.wings = Wings::None;
        look.legs = 0.2;
        look.eyes = i == 0 ? Eyes::Open : (i == 1 ? Eyes::Closed : Eyes::Happy);
        look.mouth = i == 0 ? Mouth::Smile : Mouth::Grin;
        dragon(cr, 100, 82, 140, Kin::Red, look);
    });
    s.addAnimation("Wing_", 3, 90, 80, [](cairo_t* cr, int i, int) {
        const double angles[3] = {0.2, 0.8, -0.3};
        // The tip stays in the frame's right two thirds: at the left end of the
        // patrol (x 340) the wing's centre is at 290, clear of the meter.
        wing(cr, 86, 50, 60, angles[i], -1, Kin::Red);
    });
    s.addAnimation("Bag_Egg_", 3, 120, 100, [](cairo_t* cr, int i, int) { bag(cr, i, false); });
    s.addAnimation("Bag_Part_Egg_", 3, 120, 100, [](cairo_t* cr, int i, int) { bag(cr, i, true); });
    s.add("HatchMeter_Base", 54, 450, [](cairo_t* cr) {
        roundedRect(cr, 3, 3, 48, 444, 22);
        fillShaded(cr, hex(0x7A5230), 5);
        roundedRect(cr, 16, 38, 22, 362, 8);
        fillFlat(cr, hex(0x3A2614), 3);
    });
    s.add("HatchMeter_Core", 16, 357, [](cairo_t* cr) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 357);
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.85, 0.2);
        cairo_pattern_add_color_stop_rgb(g, 0.5, 1, 0.55, 0.1);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.9, 0.2, 0.05);
        cairo_set_source(cr, g);
        cairo_rectangle(cr, 0, 0, 16, 357);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    });
    s.add("HatchMeter_Filter", 16, 358, [](cairo_t* cr) {
        roundedRect(cr, 1, 1, 14, 356, 6);
        setColor(cr, Rgb{1, 1, 1}, 0.18);
        cairo_fill(cr);
        shine(cr, 5, 120, 2.5, 90, 0.45);
    });
    s.add("FinishPoint", 60, 60, [](cairo_t* cr) { flag(cr, 10, 58, 56, hex(0xE23B2E), ""); });
});

}  // namespace
