// Stage 1, level 9: the crushed egg of each colour, a splat with shell shards that lies
// where the egg stood.
//
// Sizes (before the level's scale of 1.5), for the eggs of 70 x 88: as wide as the
// level's offsets centre them on the egg and reaching down to the egg's foot: red
// 85 x 61, blue 88 x 64, green 87 x 66, brown 89 x 68, black 87 x 71.
#include <string>

#include "Draw.h"
#include "FrameRegistry.h"

namespace {
using namespace mediagen;
using namespace mediagen::draw;

struct CrushSize {
    Kin kin;
    int w, h;
};
constexpr CrushSize kCrush[5] = {{Kin::Red, 85, 61},
                                 {Kin::Blue, 88, 64},
                                 {Kin::Green, 87, 66},
                                 {Kin::Brown, 89, 68},
                                 {Kin::Black, 87, 71}};

[[maybe_unused]] const bool kRegistered = registerFrames("GamePlay01Atlas", [](FrameSink& s) {
    for (const auto& cs : kCrush) {
        s.add(std::string("Egg_") + kinName(cs.kin) + "_Crushed", cs.w, cs.h, [cs](cairo_t* cr) {
            // The splat's middle sits 0.3 of the egg's height below the centre given.
            const double eggH = cs.h * 0.9;
            egg(cr, cs.w / 2.0, cs.h - eggH * 0.3 - 20, cs.w * 0.8, eggH, cs.kin,
                EggState::Crushed);
        });
    }
});

}  // namespace
