// Stage 3, level 6: the totem pieces, the brown dragon and its speech balloon
// ("GamePlay03Atlas").
// Sizes the level relies on:
// - "Totem_<Kin>" 130 x 70: the tall totem stacks its pieces 70 points apart,
//   so they touch without overlapping and a touch always lands on one piece;
//   the balloon shows them at half size, 35 apart.
// - "Dragon_Brown_Burrow_Cut_0001" 150 x 172 with the feet on the bottom edge,
//   like every dragon of this atlas (see Frames_S03L07.cpp): it stands by its
//   feet at (540, 700), its head just under the balloon's tail.
// - "Balloon_PopUp" 150 x 250, placed by its top left at (410, 330): centred on
//   the model column (x 485), the model (y 363 to 537) inside the bubble, the
//   tail pointing down to the dragon's head.
#include <string>

#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

constexpr int kPieceW = 130, kPieceH = 70;

// A carved block with a face; each colour gets its own expression so that
// colour-blind players can tell the pieces apart too.
void totemPiece(cairo_t* cr, Kin kin) {
    const Palette p = palette(kin);
    // Little wings on the sides.
    for (int side : {-1, 1}) {
        const double x = kPieceW / 2.0 + side * 52;
        cairo_move_to(cr, x, 18);
        cairo_line_to(cr, x + side * 12, 12);
        cairo_line_to(cr, x + side * 12, 50);
        cairo_line_to(cr, x, 54);
        cairo_close_path(cr);
        fillShaded(cr, p.wing, 3);
    }
    roundedRect(cr, 15, 3, kPieceW - 30, kPieceH - 6, 10);
    fillShaded(cr, p.body, 4);
    // Carved bands at top and bottom.
    setColor(cr, shade(p.body, 0.7));
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 20, 12);
    cairo_line_to(cr, kPieceW - 20, 12);
    cairo_move_to(cr, 20, kPieceH - 12);
    cairo_line_to(cr, kPieceW - 20, kPieceH - 12);
    cairo_stroke(cr);
    const double cx = kPieceW / 2.0;
    Eyes eyes = Eyes::Open;
    if (kin == Kin::Blue) eyes = Eyes::Happy;
    if (kin == Kin::Brown) eyes = Eyes::Surprised;
    if (kin == Kin::Black) eyes = Eyes::Angry;
    eye(cr, cx - 20, 30, 20, eyes);
    eye(cr, cx + 20, 30, 20, eyes);
    // Mouth.
    setColor(cr, ink());
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (kin) {
        case Kin::Red:
            cairo_move_to(cr, cx - 14, 47);
            cairo_curve_to(cr, cx - 6, 55, cx + 6, 55, cx + 14, 47);
            cairo_stroke(cr);
            break;
        case Kin::Blue:
            ellipsePath(cr, cx, 49, 7, 5);
            fillFlat(cr, hex(0x9c2f3a), 3);
            break;
        case Kin::Green:
            cairo_move_to(cr, cx - 14, 50);
            for (int i = 1; i <= 4; ++i) cairo_line_to(cr, cx - 14 + 7 * i, i % 2 ? 45 : 50);
            cairo_stroke(cr);
            break;
        case Kin::Brown:
            ellipsePath(cr, cx, 49, 5, 6);
            fillFlat(cr, hex(0x5b2a16), 3);
            break;
        case Kin::Black:
            cairo_move_to(cr, cx - 14, 51);
            cairo_curve_to(cr, cx - 6, 44, cx + 6, 44, cx + 14, 51);
            cairo_stroke(cr);
            break;
    }
    shine(cr, 32, 14, 10, 4, 0.4);
}

void balloon(cairo_t* cr) {
    const Rgb paper = hex(0xfffdf4);
    cairo_move_to(cr, 20, 8);
    cairo_line_to(cr, 130, 8);
    cairo_curve_to(cr, 142, 8, 144, 12, 144, 24);
    cairo_line_to(cr, 144, 208);
    cairo_curve_to(cr, 144, 220, 140, 222, 128, 222);
    cairo_line_to(cr, 124, 222);
    cairo_line_to(cr, 134, 246);  // tail down to the dragon
    cairo_line_to(cr, 100, 222);
    cairo_line_to(cr, 20, 222);
    cairo_curve_to(cr, 8, 222, 6, 220, 6, 208);
    cairo_line_to(cr, 6, 24);
    cairo_curve_to(cr, 6, 12, 8, 8, 20, 8);
    cairo_close_path(cr);
    fillShaded(cr, paper, 4.5);
    // A faint outline where the little totem goes.
    setColor(cr, hex(0xe6dcc2));
    cairo_set_line_width(cr, 2);
    const double dash[] = {6, 5};
    cairo_set_dash(cr, dash, 2, 0);
    roundedRect(cr, 36, 24, 78, 190, 8);
    cairo_stroke(cr);
}

[[maybe_unused]] const bool kRegistered = registerFrames("GamePlay03Atlas", [](FrameSink& s) {
    for (Kin k : kAllKin)
        s.add(std::string("Totem_") + kinName(k), kPieceW, kPieceH,
              [k](cairo_t* cr) { totemPiece(cr, k); });
    s.add("Dragon_Brown_Burrow_Cut_0001", 150, 172, [](cairo_t* cr) {
        DragonLook look;
        look.mouth = Mouth::Grin;
        look.lookX = 0.4;
        look.lookY = -0.5;
        dragon(cr, 75, 172 - 62, 124, Kin::Brown, look);
    });
    s.add("Balloon_PopUp", 150, 250, balloon);
});

}  // namespace
