// Draws the application icon: a red dragon with a hatched egg on a rounded
// sky tile, in the game's own drawing style. The drawing is made for 256 x 256
// and scaled to the size asked for, so every size shows the same picture.
// A maskable icon (for web manifests) fills the whole square with the sky and
// keeps the dragon inside the middle 80 %, which launchers may cut to any shape.
//
//   emberkin_icon OUTPUT.png [SIZE] [--maskable]
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Draw.h"

namespace {

constexpr int kSize = 256;  // the size the drawing is made for
constexpr int kMaxSize = 4096;

int usage() {
    std::fprintf(stderr,
                 "usage: emberkin_icon OUTPUT.png [SIZE] [--maskable]\n"
                 "  SIZE: width and height in pixels, 1 to %d (default %d)\n",
                 kMaxSize, kSize);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const char* output = nullptr;
    int size = kSize;
    bool sizeGiven = false;
    bool maskable = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--maskable") == 0 && !maskable) {
            maskable = true;
        } else if (!output && arg[0] != '-') {
            output = arg;
        } else if (!sizeGiven && arg[0] >= '0' && arg[0] <= '9') {
            char* end = nullptr;
            const long value = std::strtol(arg, &end, 10);
            if (*end != '\0' || value < 1 || value > kMaxSize) return usage();
            size = static_cast<int>(value);
            sizeGiven = true;
        } else {
            return usage();
        }
    }
    if (!output) return usage();

    using namespace mediagen::draw;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    if (size != kSize) cairo_scale(cr, size / double(kSize), size / double(kSize));

    if (maskable) {
        // Full-bleed sky and hill; the tile below shrinks into the safe zone.
        sky(cr, kSize, kSize, hex(0x5FB8FF), hex(0xC9ECFF));
        setColor(cr, hex(0x6CC04A));
        ellipsePath(cr, kSize / 2.0, kSize + 40.0, 230, 120);
        cairo_fill(cr);
        cairo_translate(cr, kSize * 0.1, kSize * 0.1);
        cairo_scale(cr, 0.8, 0.8);
    }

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
    const cairo_status_t status = cairo_surface_write_to_png(surface, output);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "emberkin_icon: cannot write %s: %s\n", output,
                     cairo_status_to_string(status));
        return 1;
    }
    return 0;
}
