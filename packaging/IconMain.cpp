// Draws the application icon: a red dragon with a hatched egg on a rounded
// sky tile, 256 x 256, in the game's own drawing style.
//
//   emberkin_icon OUTPUT.png
#include <cairo.h>

#include <cstdio>

#include "Draw.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: emberkin_icon OUTPUT.png\n");
        return 2;
    }
    using namespace mediagen::draw;
    constexpr int kSize = 256;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    cairo_t* cr = cairo_create(surface);

    // The tile: sky over a green hill, clipped to a rounded square.
    roundedRect(cr, 8, 8, kSize - 16, kSize - 16, 44);
    cairo_save(cr);
    cairo_clip(cr);
    sky(cr, kSize, kSize, hex(0x5FB8FF), hex(0xC9ECFF));
    cloud(cr, 70, 62, 80);
    setColor(cr, hex(0x6CC04A));
    ellipsePath(cr, kSize / 2.0, kSize + 40.0, 190, 110);
    cairo_fill(cr);
    cairo_restore(cr);

    DragonLook look;
    look.pose = Pose::Sit;
    dragon(cr, 112, 138, 150, Kin::Red, look);
    egg(cr, 196, 196, 58, 72, Kin::Blue, EggState::Hatched);

    // The tile's rim on top of everything.
    roundedRect(cr, 8, 8, kSize - 16, kSize - 16, 44);
    setColor(cr, ink());
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);

    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, argv[1]);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "emberkin_icon: cannot write %s: %s\n", argv[1],
                     cairo_status_to_string(status));
        return 1;
    }
    return 0;
}
