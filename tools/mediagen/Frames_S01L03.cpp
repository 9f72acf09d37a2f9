// Stage 1, levels 3 and 4 (and every level with the red nest): the red nest in
// two halves, so the egg sits between the back rim and the front bowl.
//
// Both halves show one nest 300 points wide whose rim runs 56 points below the
// back's top. The front is placed 23 points left of and 45 points below the
// back, which is how the levels lay them out (back at (480, 400), front at
// (457, 445); at half scale (240, 440) and (230, 462)). An egg 140 x 180 at
// (580, 350) then stands centred in the hollow with its foot in the bowl.
#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

constexpr int kBackW = 340, kBackH = 112;
constexpr int kFrontW = 386, kFrontH = 156;
constexpr double kNestW = 300;
constexpr double kCx = 170, kRimY = 56;          // in the back's frame
constexpr double kFrontDx = 23, kFrontDy = -45;  // back frame to front frame

[[maybe_unused]] const bool kRegistered = registerFrames("GamePlay01Atlas", [](FrameSink& s) {
    const Rgb accent = palette(Kin::Red).body;
    s.add("Nest_Back_Red", kBackW, kBackH,
          [accent](cairo_t* cr) { nestBack(cr, kCx, kRimY, kNestW, accent); });
    s.add("Nest_Front_Red", kFrontW, kFrontH, [accent](cairo_t* cr) {
        nestFront(cr, kCx + kFrontDx, kRimY + kFrontDy, kNestW, accent);
    });
});

}  // namespace
