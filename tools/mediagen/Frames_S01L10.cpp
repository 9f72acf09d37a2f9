// Stage 1, level 10: the flying red dragon with its wings and the egg bag, the bag meter,
// the slider track and the "+1" of a catch.
//
// Sizes: the dragon is 180 x 170 (three frames: eyes open, shut, happy; played once per
// catch). Each wing is 110 x 100 with its shoulder at the frame's right edge, so that at
// (dragon x - 50, dragon y - 35) it spreads out to the left (the right wing is the same
// picture mirrored). The bag's back part and front are 120 x 130, hung by their top centre
// 40 points under the dragon's centre; an egg has sunk into the bag 100 points under the
// dragon's centre, where the front (from 28 points down to the foot) covers it. The bag
// meter's fill is 40 x 125: 50 catches grow it by 2.5 points each to its full height, and
// the meter's frame (100 x 160, top right corner at (1280, 0)) leaves a window over the
// fill's column (x 1215 to 1255, y 15 to 140). The slider track is 240 x 56, wider than
// the knob's travel of 600 to 680.
#include "Draw.h"
#include "FrameRegistry.h"

namespace {
using namespace mediagen;
using namespace mediagen::draw;

const Rgb kBag = hex(0xc98a4b);
const Rgb kWood = hex(0x8a5a30);

// The bag squashes a little as an egg drops in.
constexpr double kSquash[4][2] = {{1.0, 1.0}, {1.1, 0.9}, {0.95, 1.06}, {1.0, 1.0}};

void bagBack(cairo_t* cr, int i) {
    cairo_save(cr);
    cairo_translate(cr, 60, 30);
    cairo_scale(cr, kSquash[i][0], kSquash[i][1]);
    // Straps up to the dragon's belly.
    setColor(cr, ink());
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, -38, 0);
    cairo_line_to(cr, -8, -30);
    cairo_move_to(cr, 38, 0);
    cairo_line_to(cr, 8, -30);
    cairo_stroke(cr);
    // The rear of the opening.
    ellipsePath(cr, 0, 0, 48, 14);
    fillShaded(cr, shade(kBag, 0.55), 4);
    cairo_restore(cr);
}

void bagFront(cairo_t* cr, int i) {
    cairo_save(cr);
    cairo_translate(cr, 60, 30);
    cairo_scale(cr, kSquash[i][0], kSquash[i][1]);
    // The sack below the rim, with a rolled-over lip.
    cairo_move_to(cr, -48, 0);
    cairo_curve_to(cr, -46, 4, -56, 60, -40, 84);
    cairo_curve_to(cr, -24, 98, 24, 98, 40, 84);
    cairo_curve_to(cr, 56, 60, 46, 4, 48, 0);
    cairo_curve_to(cr, 30, 10, -30, 10, -48, 0);
    cairo_close_path(cr);
    fillShaded(cr, kBag, 4);
    cairo_move_to(cr, -48, 0);
    cairo_curve_to(cr, -30, 14, 30, 14, 48, 0);
    cairo_curve_to(cr, 44, 12, -44, 12, -48, 0);
    fillFlat(cr, shade(kBag, 1.2), 3);
    // A patch and an egg sign.
    egg(cr, 0, 52, 26, 33, Kin::Red);
    cairo_restore(cr);
}

[[maybe_unused]] const bool kRegistered = registerFrames("GamePlay01Atlas", [](FrameSink& s) {
    s.addAnimation("Dragon_Red_Flying_", 3, 180, 170, [](cairo_t* cr, int i, int) {
        DragonLook look;
        look.pose = Pose::Fly;
        look.wings = Wings::None;
        look.legs = 0.2;
        look.eyes = i == 0 ? Eyes::Open : (i == 1 ? Eyes::Closed : Eyes::Happy);
        look.mouth = i == 0 ? Mouth::Smile : Mouth::Grin;
        look.lookY = 0.6;  // watching the eggs below
        dragon(cr, 90, 85, 140, Kin::Red, look);
    });
    s.addAnimation("Wing_", 4, 110, 100, [](cairo_t* cr, int i, int) {
        constexpr double kAngles[4] = {0.4, 0.15, -0.1, 0.15};
        wing(cr, 104, 62, 90, kAngles[i], -1, Kin::Red);
    });
    s.addAnimation("Bag_Part_Egg_", 4, 120, 130, [](cairo_t* cr, int i, int) { bagBack(cr, i); });
    s.addAnimation("Bag_Egg_", 4, 120, 130, [](cairo_t* cr, int i, int) { bagFront(cr, i); });
    s.add("BagMeter_Filler", 40, 125, [](cairo_t* cr) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 40, 0);
        cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.86, 0.35);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.96, 0.6, 0.16);
        cairo_rectangle(cr, 0, 0, 40, 125);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    });
    s.add("BagMeter_Masking", 100, 160, [](cairo_t* cr) {
        // A wooden board with a window over the fill's column.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        roundedRect(cr, 22, 4, 66, 150, 14);
        roundedRect(cr, 35, 15, 40, 125, 6);
        fillShaded(cr, kWood, 4);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        roundedRect(cr, 35, 15, 40, 125, 6);
        setColor(cr, ink());
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        egg(cr, 55, 146, 20, 24, Kin::Red);
    });
    s.add("Button_Slide", 240, 56, [](cairo_t* cr) {
        roundedRect(cr, 4, 10, 232, 36, 18);
        fillShaded(cr, hex(0x6b4a8f), kOutline);
        // Arrows at both ends show the way to push.
        arrow(cr, 70, 28, 24, 28, hex(0xffffff), 8);
        arrow(cr, 170, 28, 216, 28, hex(0xffffff), 8);
    });
    s.add("Plus_1", 64, 48,
          [](cairo_t* cr) { text(cr, "+1", 32, 24, 40, hex(0xffd23f), Align::Center, 4, ink()); });
});

}  // namespace
