// "DragonAtlas": the result summary, the tutorial panel, the flames and the locked level.
// Layout-relevant sizes: TutorialBase 746 x 536 (its text band covers the instruction
// field at 23..703 x 68..188 of the panel); FlameSlot 260 x 150 with sockets centred at
// (43, 76), (131, 77), (217, 76); FlameIconL_* 84 x 100; FlameIconS_* 28 x 36 (Mid 32 x 40);
// FlameStats 26 x 34; LevelLocked 130 x 170; LineFiller / LineFake 280 x 12;
// Summary_Text_Result_* 460 x 110; Summary_Dragon_Result_* 220 x 200 (only its top 170 px
// show above the bottom edge); FireParticles_* 28 x 28.
#include <cmath>

#include "Draw.h"
#include "FrameRegistry.h"

namespace {

// The pointed ribbon the result title sits on.
void titleRibbon(cairo_t* cr, mediagen::draw::Rgb color) {
    // The six points are symmetric about x 230 and y 55, with the side tips at x 8 and 452. The
    // callers centre the title on that same (230, 55), so the two have to move together.
    cairo_move_to(cr, 40, 18);
    cairo_line_to(cr, 420, 18);
    cairo_line_to(cr, 452, 55);
    cairo_line_to(cr, 420, 92);
    cairo_line_to(cr, 40, 92);
    cairo_line_to(cr, 8, 55);
    cairo_close_path(cr);
    mediagen::draw::fillShaded(cr, color, 5);
}

using namespace mediagen;
using namespace mediagen::draw;

// Moves the origin to the bottom centre, raised by the outline width, and rotates there, so a tilt
// swings the tip while the foot stays put. Cairo's y axis points down, so a negative tilt leans
// left. For 28 x 36 with outline 2.5 the origin is (14, 33.5) and the flame measures 21.84 x
// 33.12.
void iconFlame(cairo_t* cr, double w, double h, double tilt, double outline) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h - outline);
    cairo_rotate(cr, tilt);
    flame(cr, 0, 0, w * 0.78, h * 0.92, 0.1, outline);
    cairo_restore(cr);
}

void resultDragon(cairo_t* cr, bool happy) {
    DragonLook look;
    look.eyes = happy ? Eyes::Happy : Eyes::Open;
    look.mouth = happy ? Mouth::Open : Mouth::Flat;
    look.wings = happy ? Wings::Up : Wings::Folded;
    look.lookY = happy ? 0 : 0.7;
    dragon(cr, 110, 165, 300, happy ? Kin::Red : Kin::Blue, look);
    if (!happy) {
        // A tear.
        cairo_move_to(cr, 150, 70);
        // The two curves leave the tip at (150, 70) and come back to it, so the drop closes
        // without cairo_close_path.
        cairo_curve_to(cr, 160, 90, 162, 100, 150, 104);
        cairo_curve_to(cr, 138, 100, 140, 90, 150, 70);
        fillFlat(cr, hex(0x7fd0ff), 3);
    }
}

// Nothing reads this bool; it exists so that its initialiser registers the frames during static
// initialisation. In a static library the linker may leave out an object file that nothing refers
// to.
[[maybe_unused]] const bool kDragonAtlas = registerFrames("DragonAtlas", [](FrameSink& s) {
    s.add("TutorialBase", 746, 536, [](cairo_t* cr) {
        panel(cr, 0, 0, 746, 536);
        // The band spans 20..726 x 58..190, which leaves the instruction field only 3 px on the
        // left and 2 px at the bottom.
        roundedRect(cr, 20, 58, 706, 132, 26);
        fillShaded(cr, hex(0x4a7fd8), 5);
        star(cr, 48, 70, 20, hex(0xffd23f));
        star(cr, 700, 70, 20, hex(0xffd23f));
    });
    s.add("LevelLocked", 130, 170, [](cairo_t* cr) {
        levelTile(cr, 130, 170, hex(0x9aa0ac));
        lock(cr, 65, 58, 70);
    });
    s.add("FlameIconS_Left", 28, 36, [](cairo_t* cr) { iconFlame(cr, 28, 36, -0.2, 2.5); });
    s.add("FlameIconS_Mid", 32, 40, [](cairo_t* cr) { iconFlame(cr, 32, 40, 0, 2.5); });
    s.add("FlameIconS_Right", 28, 36, [](cairo_t* cr) { iconFlame(cr, 28, 36, 0.2, 2.5); });
    s.add("FlameIconL_Left", 84, 100, [](cairo_t* cr) { iconFlame(cr, 84, 100, -0.15, 5); });
    s.add("FlameIconL_Mid", 84, 100, [](cairo_t* cr) { iconFlame(cr, 84, 100, 0, 5); });
    s.add("FlameIconL_Right", 84, 100, [](cairo_t* cr) { iconFlame(cr, 84, 100, 0.15, 5); });
    s.add("FlameStats", 26, 34, [](cairo_t* cr) { iconFlame(cr, 26, 34, 0, 2.5); });
    s.add("FlameSlot", 260, 150, [](cairo_t* cr) {
        roundedRect(cr, 4, 16, 252, 120, 40);
        fillShaded(cr, hex(0x7a4a24), 5);
        const double centres[3][2] = {{43, 76}, {131, 77}, {217, 76}};
        for (const auto& c : centres) {
            // The hole sits 4 px below the socket centre: the first one covers 7..79 x 36..124,
            // inside the tray's 4..256 x 16..136.
            ellipsePath(cr, c[0], c[1] + 4, 36, 44);
            setColor(cr, hex(0x4a2a12));
            cairo_fill_preserve(cr);
            setColor(cr, ink());
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            cairo_save(cr);
            cairo_translate(cr, c[0], c[1] + 40);
            // The ghost flame is drawn into a group first, so the 0.18 alpha applies once to the
            // finished picture. Fading its shapes one by one would let them show through each
            // other.
            cairo_push_group(cr);
            flame(cr, 0, 0, 56, 74, 0.1, 0);
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, 0.18);
            cairo_restore(cr);
        }
    });
    s.add("LineFiller", 280, 12, [](cairo_t* cr) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 12);
        cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.9, 0.4);
        cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.5, 0.1);
        cairo_set_source(cr, g);
        cairo_rectangle(cr, 0, 0, 280, 12);
        cairo_fill(cr);
        // cairo_set_source took its own reference, so this only gives up the one from the create
        // call; without it each painting would leak a pattern.
        cairo_pattern_destroy(g);
    });
    s.add("LineFake", 280, 12, [](cairo_t* cr) {
        // The track's rim over the growing line.
        roundedRect(cr, 1.5, 1.5, 277, 9, 4.5);
        // A 3 px line centred 1.5 px inside the edge fills the frame exactly to 280 x 12. The
        // middle is not filled, so the line underneath stays visible.
        setColor(cr, ink());
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        shine(cr, 140, 4, 120, 1.5, 0.5);
    });
    s.add("Summary_Text_Result_0001", 460, 110, [](cairo_t* cr) {
        titleRibbon(cr, hex(0xe8432e));
        title(cr, "WELL DONE!", 230, 55, 84, hex(0xffe45c), hex(0xff7a2a));
    });
    s.add("Summary_Text_Result_0002", 460, 110, [](cairo_t* cr) {
        titleRibbon(cr, hex(0x6b7fb8));
        title(cr, "OH NO!", 230, 55, 84, hex(0xb8d8ff), hex(0x5a7fd8));
    });
    s.add("Summary_Dragon_Result_0001", 220, 200, [](cairo_t* cr) { resultDragon(cr, true); });
    s.add("Summary_Dragon_Result_0002", 220, 200, [](cairo_t* cr) { resultDragon(cr, false); });
    s.add("FireParticles_0001", 28, 28, [](cairo_t* cr) { ember(cr, 14, 14, 13, hex(0xff8a1f)); });
    s.add("FireParticles_0002", 28, 28,
          [](cairo_t* cr) { star(cr, 14, 14, 12, hex(0xffd23f), 4, 2, 0.45); });
});

}  // namespace
