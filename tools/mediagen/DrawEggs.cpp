/*
 * Paints eggs in their various states and the nest that holds them. egg() gives crushed and
 * hatched eggs shapes of their own, while the other states share one whole shell and add mud or a
 * crack to it. The nest comes in two halves that meet on the same rim when given the same cx, rimY
 * and w. Painting nestBack(), then the eggs, then nestFront() makes the eggs sit inside the bowl.
 */
#include "Draw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <vector>

#include "DrawShared.h"

namespace mediagen::draw {

using namespace shared;

namespace {

Rgb eggBase(Kin k) {
    switch (k) {
        case Kin::Red:
            return hex(0xf05a45);
        case Kin::Blue:
            return hex(0x4aa3f0);
        case Kin::Green:
            return hex(0x62cc48);
        case Kin::Brown:
            return hex(0xb57a48);
        case Kin::Black:
            return hex(0x4a4566);
    }
    return hex(0xf05a45);
}

// Positions are fractions of w and h, but the radii depend on w alone, so a caller can pass a
// smaller h to pack the spots closer without flattening them.
void eggSpots(cairo_t* cr, double cx, double cy, double w, double h, Kin kin) {
    const Palette p = palette(kin);
    const Rgb spot = kin == Kin::Black ? p.belly : shade(p.belly, 1.1);
    setColor(cr, spot, 0.85);
    const double pts[][3] = {{-0.18, -0.18, 0.1}, {0.2, -0.02, 0.13},  {-0.12, 0.22, 0.12},
                             {0.12, 0.3, 0.07},   {0.02, -0.36, 0.06}, {-0.3, 0.05, 0.06}};
    for (const auto& q : pts)
        ellipsePath(cr, cx + q[0] * w, cy + q[1] * h, q[2] * w, q[2] * w * 0.85);
    cairo_fill(cr);
}

// Runs a zigzag across the shell from -0.48 w to 0.48 w. A big crack gets a thicker main line and
// two side branches, which start on corners of the zigzag so that they look joined to it.
void crackLine(cairo_t* cr, double cx, double cy, double w, double h, bool big, double lw) {
    cairo_move_to(cr, cx - w * 0.48, cy - h * 0.02);
    const double pts[][2] = {{-0.3, -0.12}, {-0.16, 0.04}, {0.0, -0.14},
                             {0.14, 0.02},  {0.3, -0.12},  {0.48, 0.0}};
    for (const auto& q : pts) cairo_line_to(cr, cx + q[0] * w, cy + q[1] * h);
    setColor(cr, ink());
    cairo_set_line_width(cr, big ? lw * 1.5 : lw);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr);
    if (big) {
        // Side branches.
        cairo_move_to(cr, cx - w * 0.16, cy + h * 0.04);
        cairo_line_to(cr, cx - w * 0.2, cy + h * 0.2);
        cairo_move_to(cr, cx + w * 0.14, cy + h * 0.02);
        cairo_line_to(cr, cx + w * 0.2, cy - h * 0.26);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
    }
}

}  // namespace

// w and h are the full shell size, and tilt turns the egg about its centre (cx, cy).
void egg(cairo_t* cr, double cx, double cy, double w, double h, Kin kin, EggState state,
         double tilt) {
    Saved s(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, tilt);
    const double lw = std::clamp(w / 14.0, 2.0, 5.0);
    const Rgb base = eggBase(kin);
    if (state == EggState::Crushed) {
        // Yolk splat with shell shards.
        cairo_move_to(cr, 0, h * 0.3);
        for (int i = 0; i <= 12; ++i) {
            // Alternating radii make the splat's wavy star. The 1.2 and 0.45 factors flatten it as
            // if on the ground, so the long points reach 0.576 w sideways.
            double a = i * kPi / 6, rr = (i % 2 ? 0.34 : 0.48) * w;
            cairo_line_to(cr, std::cos(a) * rr * 1.2, h * 0.3 + std::sin(a) * rr * 0.45);
        }
        cairo_close_path(cr);
        fillShaded(cr, hex(0xffd23f), lw);
        ellipsePath(cr, 0, h * 0.28, w * 0.2, w * 0.1);
        fillShaded(cr, hex(0xff9f1c), lw * 0.7);
        for (int i = -1; i <= 1; i += 2) {
            cairo_move_to(cr, i * w * 0.45, h * 0.25);
            cairo_line_to(cr, i * w * 0.3, -h * 0.05);
            cairo_line_to(cr, i * w * 0.16, h * 0.1);
            cairo_line_to(cr, i * w * 0.22, h * 0.3);
            cairo_close_path(cr);
            fillShaded(cr, base, lw);
        }
        return;
    }
    if (state == EggState::Hatched) {
        // A baby peeks out of the lower shell.
        DragonLook baby;
        baby.eyes = Eyes::Happy;
        baby.mouth = Mouth::Open;
        // The baby is painted before the shell, which then hides its lower part. It is drawn in
        // the egg's tilted space, so the two lean together.
        dragon(cr, -w * 0.05, -h * 0.1, h * 0.95, kin, baby);
        cairo_move_to(cr, -w / 2, h * 0.08);
        const int teeth = 6;
        for (int i = 0; i <= teeth; ++i) {
            // Spaces seven points evenly across the width, with odd ones raised to form the jagged
            // edge. For w = 60 they run from -30 to 30 in steps of 10.
            double x = -w / 2 + w * i / teeth;
            cairo_line_to(cr, x, h * ((i % 2) ? -0.06 : 0.08));
        }
        cairo_line_to(cr, w / 2, h * 0.12);
        cairo_curve_to(cr, w / 2, h * 0.4, w * 0.28, h / 2, 0, h / 2);
        cairo_curve_to(cr, -w * 0.28, h / 2, -w / 2, h * 0.4, -w / 2, h * 0.12);
        cairo_close_path(cr);
        fillShaded(cr, base, lw);
        // Half the height, centred lower, keeps the spot centres between -0.08 h and 0.25 h.
        eggSpots(cr, 0, h * 0.1, w, h * 0.5, kin);
        return;
    }
    eggPath(cr, 0, 0, w, h);
    fillShaded(cr, base, lw);
    cairo_save(cr);
    eggPath(cr, 0, 0, w, h);
    // Spots and mud may cross the shell's edge; the clip trims them, and the outline is stroked
    // again after it is lifted.
    cairo_clip(cr);
    eggSpots(cr, 0, 0, w, h, kin);
    if (state == EggState::Dirty) {
        // The fixed seed gives each dirty egg the same mud pattern. Adding or reordering draws in
        // the loop changes all the blots that follow.
        Rng rng(7);
        for (int i = 0; i < 9; ++i) {
            double x = rng.range(-0.4, 0.4) * w, y = rng.range(-0.35, 0.42) * h;
            double r = rng.range(0.09, 0.17) * w;
            ellipsePath(cr, x, y, r, r * 0.8);
            setColor(cr, hex(0x6b4423), 0.9);
            cairo_fill(cr);
            ellipsePath(cr, x - r * 0.2, y - r * 0.2, r * 0.4, r * 0.3);
            setColor(cr, hex(0x8a5a30), 0.9);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    eggPath(cr, 0, 0, w, h);
    inkStroke(cr, lw);
    cairo_new_path(cr);
    shine(cr, -w * 0.17, -h * 0.22, w * 0.1, h * 0.14, 0.7);
    if (state == EggState::CrackSmall || state == EggState::CrackBig)
        crackLine(cr, 0, -h * 0.08, w * (state == EggState::CrackBig ? 1.0 : 0.6), h,
                  state == EggState::CrackBig, lw * 0.8);
}

namespace {

const Rgb kStraw = {0.86, 0.66, 0.3};
const Rgb kStrawDark = {0.55, 0.36, 0.14};

}  // namespace

void nestBack(cairo_t* cr, double cx, double rimY, double w, Rgb accent) {
    Saved s(cr);
    const double lw = std::clamp(w / 40.0, 2.0, 5.0);
    // Back rim with the dark hollow in front of it.
    ellipsePath(cr, cx, rimY, w * 0.5, w * 0.17);
    fillFlat(cr, kStraw, lw);
    ellipsePath(cr, cx, rimY + w * 0.02, w * 0.42, w * 0.12);
    setColor(cr, kStrawDark);
    cairo_fill(cr);
    setColor(cr, shade(kStraw, 0.8));
    cairo_set_line_width(cr, lw * 0.6);
    for (int i = 0; i < 9; ++i) {
        // These angles, from 1.05 to 1.85 pi, cover the upper half of the ellipse, so the straw
        // marks stay on the far rim.
        double a = kPi * (1.05 + i * 0.1);
        double x = cx + std::cos(a) * w * 0.46, y = rimY + std::sin(a) * w * 0.15;
        cairo_move_to(cr, x - w * 0.04, y + w * 0.01);
        cairo_line_to(cr, x + w * 0.04, y - w * 0.01);
    }
    cairo_stroke(cr);
    (void)accent;
}

// Paints the near side of the bowl, with its ribbon and loose straws, over whatever already stands
// in the nest.
void nestFront(cairo_t* cr, double cx, double rimY, double w, Rgb accent) {
    Saved s(cr);
    const double lw = std::clamp(w / 40.0, 2.0, 5.0);
    const double rx = w * 0.5, ry = w * 0.17;
    cairo_move_to(cr, cx - rx, rimY);
    // Front half of the rim, then the bowl.
    cairo_save(cr);
    cairo_translate(cr, cx, rimY);
    cairo_scale(cr, rx, ry);
    // Going from pi down to 0 passes through pi / 2, which lies below the centre with y pointing
    // down, so this traces the near edge. The scale is undone before any stroke so that it does
    // not distort the line width.
    cairo_arc_negative(cr, 0, 0, 1, kPi, 0);
    cairo_restore(cr);
    cairo_curve_to(cr, cx + rx, rimY + w * 0.32, cx + rx * 0.5, rimY + w * 0.45, cx,
                   rimY + w * 0.45);
    cairo_curve_to(cr, cx - rx * 0.5, rimY + w * 0.45, cx - rx, rimY + w * 0.32, cx - rx, rimY);
    cairo_close_path(cr);
    // The outline is needed three times, for fill, clip and final stroke, and both the fill and
    // the clip may use up the current path. The copy must be destroyed at the end.
    cairo_path_t* bowl = cairo_copy_path(cr);
    fillShaded(cr, kStraw, lw);
    cairo_append_path(cr, bowl);
    cairo_clip(cr);
    // Woven straw strokes and a ribbon in the owner's colour.
    Rng rng(static_cast<std::uint32_t>(w));
    setColor(cr, shade(kStraw, 0.72));
    cairo_set_line_width(cr, lw * 0.55);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 26; ++i) {
        double x = cx + rng.range(-0.5, 0.5) * w, y = rimY + rng.range(0.05, 0.42) * w;
        double dx = rng.range(0.05, 0.1) * w;
        cairo_move_to(cr, x - dx, y + rng.range(-0.02, 0.02) * w);
        cairo_line_to(cr, x + dx, y + rng.range(-0.02, 0.02) * w);
    }
    cairo_stroke(cr);
    cairo_move_to(cr, cx - rx, rimY + w * 0.2);
    cairo_curve_to(cr, cx - rx * 0.4, rimY + w * 0.3, cx + rx * 0.4, rimY + w * 0.3, cx + rx,
                   rimY + w * 0.2);
    setColor(cr, ink());
    // The ink stroke is wider by lw on each side than the ribbon painted over it, which leaves a
    // border. For w = 200, 24 under 14 shows 5 at each edge.
    cairo_set_line_width(cr, w * 0.07 + lw * 2);
    cairo_stroke_preserve(cr);
    setColor(cr, accent);
    cairo_set_line_width(cr, w * 0.07);
    cairo_stroke(cr);
    // The clip must go before the final outline, or the outer half of that stroke would be cut
    // away.
    cairo_reset_clip(cr);
    cairo_append_path(cr, bowl);
    inkStroke(cr, lw);
    cairo_new_path(cr);
    cairo_path_destroy(bowl);
    // Straw ends poking over the rim.
    setColor(cr, shade(kStraw, 1.1));
    cairo_set_line_width(cr, lw * 0.8);
    for (int i = 0; i < 7; ++i) {
        double x = cx - rx * 0.9 + i * rx * 0.3;
        // Solves the ellipse for its near edge, so each straw starts on the rim; at x = cx that is
        // rimY + ry. The max() keeps rounding from handing sqrt() a negative number.
        double y = rimY + std::sqrt(std::max(0.0, 1 - std::pow((x - cx) / rx, 2))) * ry;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + (i % 2 ? 1 : -1) * w * 0.03, y - w * 0.05);
    }
    cairo_stroke(cr);
}

}  // namespace mediagen::draw
