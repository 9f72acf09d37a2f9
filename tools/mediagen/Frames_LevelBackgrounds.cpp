// Play field backgrounds of the five stages. The upper band stays calm for the counters
// (text at y 30 to 140) and the middle is left open for the play objects.
#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

// Stage 1: a meadow with nests in the distance.
[[maybe_unused]] const bool kStage1 = registerImage("BgGamePlay01", [](cairo_t* cr) {
    landscape(cr, 1280, 720, Land::Meadow, 0.36, 101);
    const Rgb accents[5] = {palette(Kin::Red).body, palette(Kin::Blue).body,
                            palette(Kin::Green).body, palette(Kin::Brown).body,
                            palette(Kin::Black).body};
    const double xs[5] = {90, 300, 980, 1190, 1100};
    const double ys[5] = {300, 285, 290, 305, 270};
    for (int i = 0; i < 5; ++i) {
        const double w = i == 4 ? 60 : 90;
        nestBack(cr, xs[i], ys[i], w, accents[i]);
        nestFront(cr, xs[i], ys[i], w, accents[i]);
    }
    bush(cr, 60, 700, 150, 90);
    bush(cr, 640, 300, 120, 60);
});

[[maybe_unused]] const bool kStage2 = registerImage("BgGamePlay02", hillsBackground);

[[maybe_unused]] const bool kStage3 = registerImage(
    "BgGamePlay03", [](cairo_t* cr) { landscape(cr, 1280, 720, Land::Forest, 0.42, 301); });

[[maybe_unused]] const bool kStage4 = registerImage(
    "BgGamePlay04", [](cairo_t* cr) { landscape(cr, 1280, 720, Land::Snow, 0.45, 401); });

[[maybe_unused]] const bool kStage5 = registerImage(
    "BgGamePlay05", [](cairo_t* cr) { landscape(cr, 1280, 720, Land::Volcano, 0.5, 501); });

}  // namespace
