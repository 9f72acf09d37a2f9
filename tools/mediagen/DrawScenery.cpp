/*
 * Paints outdoor scenery with cairo, from single plants, rocks, fire and clouds up to whole
 * backgrounds. landscape puts a scene together from back to front, starting with sky, then far
 * things, then nearer ground, and takes positions and sizes from a generator started with its
 * seed. Rounded, lumpy things such as bushes, tree crowns, clouds and smoke go through blob, which
 * merges circles into one shape. Things that stand on the ground take baseY as their foot and grow
 * upwards, towards smaller y. Shapes that fade or are partly erased are first painted into a cairo
 * group so that what lies behind them stays intact.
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

// Draws circles as one merged blob: all ink borders first, then all fills.
void blob(cairo_t* cr, const std::vector<std::array<double, 3>>& circles, Rgb c, double lw) {
    // Ink discs are larger than the fills by lw, so a circle of radius 20 with lw 3 gets one of
    // 23. The fills then cover the ink wherever circles overlap, and a border remains just around
    // the outside.
    setColor(cr, ink());
    for (const auto& q : circles) {
        ellipsePath(cr, q[0], q[1], q[2] + lw, q[2] + lw);
        cairo_fill(cr);
    }
    for (const auto& q : circles) {
        ellipsePath(cr, q[0], q[1], q[2], q[2]);
        setColor(cr, c);
        cairo_fill(cr);
    }
    // Highlights come in a third pass, up and to the left in each circle, so that no later fill
    // can cover them.
    for (const auto& q : circles) {
        ellipsePath(cr, q[0] - q[2] * 0.25, q[1] - q[2] * 0.3, q[2] * 0.5, q[2] * 0.4);
        setColor(cr, shade(c, 1.18), 0.7);
        cairo_fill(cr);
    }
}

}  // namespace

void bush(cairo_t* cr, double cx, double baseY, double w, double h, Rgb leaf) {
    Saved s(cr);
    if (isZero(leaf)) leaf = hex(0x3fa535);
    const double lw = std::clamp(w / 45.0, 2.5, 5.0);
    std::vector<std::array<double, 3>> c = {{cx - w * 0.3, baseY - h * 0.3, h * 0.3},
                                            {cx + w * 0.3, baseY - h * 0.3, h * 0.3},
                                            {cx - w * 0.1, baseY - h * 0.55, h * 0.38},
                                            {cx + w * 0.15, baseY - h * 0.6, h * 0.36},
                                            {cx, baseY - h * 0.32, h * 0.32}};
    // A tall, narrow bush would otherwise get circles wider than its width allows. At w = 100 and
    // h = 100 the radii of 30 to 38 are all cut to 28.
    for (auto& q : c) q[2] = std::min(q[2], w * 0.28);
    blob(cr, c, leaf, lw);
    // Berries.
    Rng rng(static_cast<std::uint32_t>(w * 7 + h));
    // The berries' generator is seeded from the bush's size and not its place, so bushes of equal
    // size start from the same seed.
    for (int i = 0; i < 4; ++i) {
        ellipsePath(cr, cx + rng.range(-0.35, 0.35) * w, baseY - rng.range(0.2, 0.7) * h, lw * 1.2,
                    lw * 1.2);
        fillFlat(cr, hex(0xff5d73), lw * 0.5);
    }
}

// Draws a tree about h high with its foot at baseY. The trunk comes first so the leaves cover its
// top, and a leaf colour that isZero accepts gives the default green for the kind of tree.
void tree(cairo_t* cr, double cx, double baseY, double h, Rgb leaf, bool pine) {
    Saved s(cr);
    if (isZero(leaf)) leaf = pine ? hex(0x2f8f4a) : hex(0x45b03a);
    const double lw = std::clamp(h / 60.0, 2.5, 5.0);
    const double tw = h * 0.12;
    cairo_move_to(cr, cx - tw / 2, baseY);
    cairo_line_to(cr, cx - tw * 0.35, baseY - h * 0.5);
    cairo_line_to(cr, cx + tw * 0.35, baseY - h * 0.5);
    cairo_line_to(cr, cx + tw / 2, baseY);
    cairo_close_path(cr);
    fillShaded(cr, hex(0x8b5a2b), lw);
    if (pine) {
        for (int i = 0; i < 3; ++i) {
            // Tiers go from the top down, so a lower one overlaps the one above. Measured up from
            // the foot they span 1.0 to 0.45 h, 0.8 to 0.33 h and 0.6 to 0.21 h, with half widths
            // of 0.2, 0.27 and 0.34 h.
            double top = baseY - h * (1.0 - i * 0.2), bot = baseY - h * (0.45 - i * 0.12);
            double half = h * (0.2 + i * 0.07);
            cairo_move_to(cr, cx, top);
            cairo_curve_to(cr, cx + half * 0.4, top + (bot - top) * 0.5, cx + half, bot - h * 0.02,
                           cx + half, bot);
            cairo_line_to(cr, cx - half, bot);
            cairo_curve_to(cr, cx - half, bot - h * 0.02, cx - half * 0.4, top + (bot - top) * 0.5,
                           cx, top);
            cairo_close_path(cr);
            fillShaded(cr, shade(leaf, 1.0 + i * 0.06), lw);
        }
        return;
    }
    // The highest circle is centred 0.78 h up with radius 0.23 h, so the round crown ends at about
    // the same height as the pine.
    const double r = h * 0.2;
    blob(cr,
         {{cx - r * 0.9, baseY - h * 0.58, r},
          {cx + r * 0.9, baseY - h * 0.58, r},
          {cx, baseY - h * 0.78, r * 1.15},
          {cx - r * 0.5, baseY - h * 0.5, r * 0.9},
          {cx + r * 0.5, baseY - h * 0.5, r * 0.9}},
         leaf, lw);
}

// Draws the fish at fixed coordinates, roughly x 8 to 84 and y 6 to 38, so the caller places and
// scales it with a transform. bites says how many pieces are missing from the tail end; zero
// leaves it whole.
void blueFish(cairo_t* cr, int bites) {
    Saved s(cr);
    // The fish is painted into its own group because the bites erase pixels. Without the group
    // they would also punch holes in the background.
    cairo_push_group(cr);
    cairo_move_to(cr, 8, 22);
    cairo_curve_to(cr, 20, 4, 52, 4, 66, 18);
    cairo_line_to(cr, 84, 6);
    cairo_line_to(cr, 80, 22);
    cairo_line_to(cr, 84, 38);
    cairo_line_to(cr, 66, 26);
    cairo_curve_to(cr, 52, 40, 20, 40, 8, 22);
    cairo_close_path(cr);
    fillShaded(cr, hex(0x4fa8e0), 3.5);
    setColor(cr, hex(0x2f7fb8));
    cairo_set_line_width(cr, 2.5);
    for (double x : {34.0, 44.0, 54.0}) {
        cairo_arc(cr, x, 22, 9, -0.9, 0.9);
        // An arc is joined by a line to the current point if there is one. Starting a new sub-path
        // after each scale keeps the three apart.
        cairo_new_sub_path(cr);
    }
    cairo_stroke(cr);
    eye(cr, 20, 18, 10, Eyes::Open);
    shine(cr, 34, 12, 10, 3, 0.45);
    // This operator wipes out what it covers whatever colour is set, so the ellipses below cut the
    // fish away.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (int b = 0; b < bites; ++b) {
        // A bite is two overlapping ellipses, and the next one lies 18 further towards the head.
        // Bite 0 cuts at (80, 10) and (74, 24), bite 1 at (62, 32) and (56, 24), with the larger
        // hole switching between top and bottom.
        ellipsePath(cr, 80 - b * 18, b % 2 ? 32 : 10, 15, 15);
        cairo_fill(cr);
        ellipsePath(cr, 74 - b * 18, 24, 12, 12);
        cairo_fill(cr);
    }
    // Ending the group also brings back the operator from before it, so the paint below lays the
    // fish over the picture instead of erasing.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

// Draws the trunk, its bark lines and then the cut face. baseY - h is the middle of that face, so
// the stump reaches ry higher than h suggests, which is 16 at w = 100.
void stump(cairo_t* cr, double cx, double baseY, double w, double h) {
    Saved s(cr);
    const double lw = std::clamp(w / 30.0, 2.5, 5.0);
    const double ry = w * 0.16;
    cairo_move_to(cr, cx - w / 2, baseY - h);
    cairo_line_to(cr, cx - w / 2, baseY - ry * 0.6);
    // These curves bulge past the trunk's sides and dip slightly below baseY to form the roots.
    cairo_curve_to(cr, cx - w * 0.6, baseY, cx - w * 0.4, baseY + ry * 0.2, cx - w * 0.3, baseY);
    cairo_curve_to(cr, cx - w * 0.1, baseY + ry * 0.5, cx + w * 0.1, baseY + ry * 0.5, cx + w * 0.3,
                   baseY);
    cairo_curve_to(cr, cx + w * 0.4, baseY + ry * 0.2, cx + w * 0.6, baseY, cx + w / 2,
                   baseY - ry * 0.6);
    cairo_line_to(cr, cx + w / 2, baseY - h);
    cairo_close_path(cr);
    fillShaded(cr, hex(0x9a6234), lw);
    setColor(cr, hex(0x6e3f1c));
    cairo_set_line_width(cr, lw * 0.6);
    // Bark lines start ry below the middle of the cut face, level with its lowest point, so the
    // face drawn next doesn't cover them.
    for (double fx : {-0.25, 0.05, 0.3}) {
        cairo_move_to(cr, cx + fx * w, baseY - h + ry);
        cairo_line_to(cr, cx + fx * w, baseY - ry * 0.2);
    }
    cairo_stroke(cr);
    ellipsePath(cr, cx, baseY - h, w / 2, ry);
    fillShaded(cr, hex(0xf0c98a), lw);
    setColor(cr, hex(0xc08a4c));
    cairo_set_line_width(cr, lw * 0.5);
    // Both radii shrink by the same factor, so the rings keep the tilt of the cut face.
    for (double k : {0.7, 0.45, 0.2}) {
        ellipsePath(cr, cx, baseY - h, w / 2 * k, ry * k);
        cairo_stroke(cr);
    }
}

// Draws a lopsided stone with a flat underside on baseY. The crack and the gloss are placed as
// fractions of w and h, so they stay on the stone when it is stretched.
void rock(cairo_t* cr, double cx, double baseY, double w, double h, Rgb c) {
    Saved s(cr);
    if (isZero(c)) c = hex(0x9aa0a8);
    const double lw = std::clamp(w / 30.0, 2.5, 5.0);
    cairo_move_to(cr, cx - w / 2, baseY);
    cairo_curve_to(cr, cx - w * 0.55, baseY - h * 0.5, cx - w * 0.3, baseY - h, cx - w * 0.05,
                   baseY - h);
    cairo_curve_to(cr, cx + w * 0.25, baseY - h * 1.02, cx + w * 0.55, baseY - h * 0.6, cx + w / 2,
                   baseY);
    cairo_close_path(cr);
    fillShaded(cr, c, lw);
    setColor(cr, shade(c, 0.75));
    cairo_set_line_width(cr, lw * 0.6);
    cairo_move_to(cr, cx - w * 0.1, baseY - h * 0.7);
    cairo_line_to(cr, cx + w * 0.05, baseY - h * 0.45);
    cairo_line_to(cr, cx + w * 0.02, baseY - h * 0.25);
    cairo_stroke(cr);
    shine(cr, cx - w * 0.18, baseY - h * 0.72, w * 0.1, h * 0.08, 0.45);
}

// One zigzag outline makes three blades, the middle one of full height. Closing it along the
// ground gives the tuft a single border and a width equal to h.
void grassTuft(cairo_t* cr, double cx, double baseY, double h, Rgb c) {
    Saved s(cr);
    cairo_move_to(cr, cx - h * 0.5, baseY);
    cairo_line_to(cr, cx - h * 0.45, baseY - h * 0.6);
    cairo_line_to(cr, cx - h * 0.2, baseY - h * 0.15);
    cairo_line_to(cr, cx, baseY - h);
    cairo_line_to(cr, cx + h * 0.2, baseY - h * 0.15);
    cairo_line_to(cr, cx + h * 0.45, baseY - h * 0.6);
    cairo_line_to(cr, cx + h * 0.5, baseY);
    cairo_close_path(cr);
    fillFlat(cr, c, std::clamp(h / 10.0, 1.5, 3.0));
}

void flower(cairo_t* cr, double cx, double cy, double r, Rgb petal) {
    Saved s(cr);
    const double lw = std::clamp(r / 4.0, 1.2, 3.0);
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * kPi / 5;
        // Petal centres lie 0.6 r out with a radius of 0.45 r, so neighbours overlap and the
        // flower reaches 1.05 r. The yellow centre goes on last and covers the petals' inner ends.
        ellipsePath(cr, cx + std::cos(a) * r * 0.6, cy + std::sin(a) * r * 0.6, r * 0.45, r * 0.45);
        fillFlat(cr, petal, lw);
    }
    ellipsePath(cr, cx, cy, r * 0.38, r * 0.38);
    fillFlat(cr, hex(0xffd23f), lw);
}

void cloud(cairo_t* cr, double cx, double cy, double w, double alpha) {
    Saved s(cr);
    // The overlapping circles are painted solid into a group and faded once at the end. Fading
    // them one by one would let the overlaps and the ink beneath show through.
    cairo_push_group(cr);
    blob(cr,
         {{cx - w * 0.28, cy + w * 0.04, w * 0.16},
          {cx + w * 0.28, cy + w * 0.05, w * 0.15},
          {cx - w * 0.05, cy - w * 0.08, w * 0.22},
          {cx + w * 0.14, cy - w * 0.02, w * 0.18},
          {cx - w * 0.16, cy + w * 0.06, w * 0.14},
          {cx + w * 0.04, cy + w * 0.08, w * 0.14}},
         Rgb{1, 1, 1}, std::clamp(w / 60.0, 2.0, 4.0));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

void sun(cairo_t* cr, double cx, double cy, double r) {
    Saved s(cr);
    for (int i = 0; i < 12; ++i) {
        double a = i * kPi / 6;
        // Twelve rays, 30 degrees apart, are gathered in one path and painted together. They start
        // at 1.15 r, which leaves a gap around the disc of radius r.
        cairo_move_to(cr, cx + std::cos(a - 0.12) * r * 1.15, cy + std::sin(a - 0.12) * r * 1.15);
        cairo_line_to(cr, cx + std::cos(a) * r * 1.55, cy + std::sin(a) * r * 1.55);
        cairo_line_to(cr, cx + std::cos(a + 0.12) * r * 1.15, cy + std::sin(a + 0.12) * r * 1.15);
        cairo_close_path(cr);
    }
    fillFlat(cr, hex(0xffc93c), std::clamp(r / 15.0, 2.0, 4.0));
    ellipsePath(cr, cx, cy, r, r);
    fillShaded(cr, hex(0xffe14d), std::clamp(r / 15.0, 2.0, 4.0));
}

// Stacks three flames that share one foot, red outside and yellow inside. flicker is a phase that
// repeats after 1, so an animation running from 0 to 1 can loop without a jump.
void flame(cairo_t* cr, double cx, double baseY, double w, double h, double flicker,
           double outline) {
    Saved s(cr);
    const Rgb layers[3] = {hex(0xe8402a), hex(0xff9a1f), hex(0xffe45c)};
    for (int i = 0; i < 3; ++i) {
        const double k = 1.0 - i * 0.28;
        // lw is half the layer's width here, not a line width as elsewhere. The factor k is 1,
        // 0.72 and 0.44, so with h = 100 the tips are at heights 100, 72 and 44.
        const double lw = w * k / 2, top = baseY - h * k;
        // The tip moves sideways by up to 0.12 w. Layers are 0.3 of a cycle apart, so their tips
        // don't lean together.
        const double sway = std::sin((flicker + i * 0.3) * 2 * kPi) * w * 0.12;
        cairo_move_to(cr, cx, baseY);
        cairo_curve_to(cr, cx + lw * 1.25, baseY, cx + lw, baseY - h * k * 0.45,
                       cx + lw * 0.55 + sway * 0.5, baseY - h * k * 0.65);
        cairo_curve_to(cr, cx + lw * 0.55, baseY - h * k * 0.8, cx + lw * 0.25 + sway,
                       top + h * 0.1 * k, cx + sway, top);
        cairo_curve_to(cr, cx - lw * 0.35 + sway, top + h * 0.2 * k, cx - lw * 0.9,
                       baseY - h * k * 0.5, cx - lw * 0.8, baseY - h * k * 0.35);
        cairo_curve_to(cr, cx - lw * 1.2, baseY - h * k * 0.1, cx - lw * 0.6, baseY, cx, baseY);
        cairo_close_path(cr);
        // Just the outer layer takes the caller's outline; the inner ones pass zero so that ink
        // doesn't split the fire into bands.
        if (i == 0)
            fillFlat(cr, layers[i], outline);
        else
            fillFlat(cr, layers[i], 0);
    }
}

// Draws one stage of a puff that breaks up as grow runs from 0 to 1. The ring of circles moves out
// from 0.35 r to 0.9 r, their base size shrinks from 0.55 r to 0.35 r, and the opacity falls from
// 1 to 0.35.
void smokePuff(cairo_t* cr, double cx, double cy, double r, double grow, Rgb c) {
    Saved s(cr);
    if (isZero(c)) c = hex(0xf2eee8);
    const double spread = 0.35 + grow * 0.55;
    const double size = r * (0.55 - grow * 0.2);
    cairo_push_group(cr);
    std::vector<std::array<double, 3>> circles;
    for (int i = 0; i < 7; ++i) {
        // Adding grow to the angle turns the ring as it spreads.
        double a = i * 2 * kPi / 7 + grow;
        // The remainder varies the radii by factors of 1, 1.15 and 1.3, so the ring looks uneven
        // without random numbers.
        circles.push_back({cx + std::cos(a) * r * spread, cy + std::sin(a) * r * spread * 0.9,
                           size * (1.0 + 0.15 * (i % 3))});
    }
    circles.push_back({cx, cy, size * 1.3 * (1 - grow * 0.5)});
    blob(cr, circles, c, std::clamp(r / 14.0, 1.5, 4.0) * (1 - grow * 0.5));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 1.0 - grow * 0.65);
}

void star(cairo_t* cr, double cx, double cy, double r, Rgb c, int points, double outline,
          double inner) {
    Saved s(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between r and r * inner, starting with a point straight up. Five
        // points make ten corners 36 degrees apart, and a smaller inner gives sharper points.
        double a = -kPi / 2 + i * kPi / points;
        double rr = (i % 2) ? r * inner : r;
        if (i == 0)
            cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
        else
            cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillShaded(cr, c, outline);
}

void ember(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    Saved s(cr);
    // The glow runs from a pale centre through c to full transparency at r, so the disc has no
    // visible edge and needs no ink.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.8, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.45, c.r, c.g, c.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g * 0.5, 0, 0);
    cairo_set_source(cr, g);
    ellipsePath(cr, cx, cy, r, r);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Fills the rectangle from the origin with a vertical gradient. landscape calls it first in all
// its scenes, since it covers what is already there.
void sky(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
    Saved s(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Draws one ridge and fills the ground from it down to the bottom of the picture, so ridges must
// be drawn from far to near. The generator is its own, which keeps a ridge's form independent of
// the random values its caller has used.
void hills(cairo_t* cr, double w, double h, double baseY, double bump, Rgb c, std::uint32_t seed,
           double outline) {
    Saved s(cr);
    Rng rng(seed);
    const double p1 = rng.range(0, 2 * kPi), p2 = rng.range(0, 2 * kPi);
    const double f1 = rng.range(1.2, 2.2), f2 = rng.range(2.8, 4.5);
    // The outline starts and ends outside the picture by twice the ink width. The side and bottom
    // borders are thus out of view and the crest is the line that shows.
    cairo_move_to(cr, -outline * 2, h + outline * 2);
    for (int i = 0; i <= 64; ++i) {
        double x = w * i / 64.0;
        // The two weights add up to 1, so the crest stays within bump of baseY. With 64 steps a
        // picture 1280 wide gets a point at every 20 units.
        double y = baseY - bump * (0.65 * std::sin(x / w * f1 * 2 * kPi + p1) +
                                   0.35 * std::sin(x / w * f2 * 2 * kPi + p2));
        cairo_line_to(cr, i == 0 ? -outline * 2 : (i == 64 ? w + outline * 2 : x), y);
    }
    cairo_line_to(cr, w + outline * 2, h + outline * 2);
    cairo_close_path(cr);
    // The gradient starts at the highest level the crest can reach, so the lightest colour lies
    // along the top.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, baseY - bump, 0, h);
    Rgb light = shade(c, 1.12), dark = shade(c, 0.82);
    cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    inkStroke(cr, outline);
    cairo_new_path(cr);
}

// Draws a fixed scene at the full layout size, where the detail scale is 1. The horizon lies at
// 0.42 of 720, about 302 from the top.
void hillsBackground(cairo_t* cr) {
    landscape(cr, 1280, 720, Land::Hills, 0.42, 201);
}

// Paints a full background of w by h. horizon is a fraction of h measured from the top, and the
// ground layers are placed relative to it.
void landscape(cairo_t* cr, double w, double h, Land land, double horizon, std::uint32_t seed) {
    Saved s(cr);
    Rng rng(seed);
    // Sizes were laid out for a width of 1280. A width of 640 gives 0.5, and below 320 the scale
    // stays at 0.25 so that details don't vanish.
    const double k = std::max(0.25, w / 1280.0);  // detail scale
    const double gy = h * horizon;
    const double lw = std::clamp(kOutline * k, 2.0, kOutline);
    switch (land) {
        case Land::Meadow: {
            sky(cr, w, h, hex(0x7cc8ff), hex(0xd8f3ff));
            sun(cr, w * 0.86, h * 0.14, 46 * k);
            for (int i = 0; i < 3; ++i)
                cloud(cr, w * (0.15 + 0.3 * i) + rng.range(-40, 40) * k,
                      h * 0.1 + rng.range(0, 0.12) * h, rng.range(160, 230) * k, 0.95);
            // The far ridge is higher and paler than the near one drawn over it. Different offsets
            // on the seed give the ridges different forms.
            hills(cr, w, h, gy - 40 * k, 28 * k, hex(0x9fd86a), seed + 1, lw);
            hills(cr, w, h, gy, 16 * k, hex(0x77c94a), seed + 2, lw);
            // The number of plants follows the square of the scale, as the area does: 46 at full
            // size and 16 at half size. The added 6 keeps small pictures from looking bare.
            for (int i = 0; i < static_cast<int>(40 * k * k + 6); ++i) {
                // The near crest lies at most 16 k below gy, so starting 24 k below it keeps the
                // plants on the ground.
                double x = rng.range(0, w), y = rng.range(gy + 24 * k, h);
                // Every third plant is a flower. Of those, odd indexes such as 3 and 9 are pink
                // and even ones such as 0 and 6 are white.
                if (i % 3 == 0)
                    flower(cr, x, y, rng.range(6, 10) * k, i % 2 ? hex(0xff8fb1) : hex(0xffffff));
                else
                    grassTuft(cr, x, y, rng.range(12, 20) * k, hex(0x5fb43a));
            }
            break;
        }
        case Land::Hills: {
            sky(cr, w, h, hex(0x8fd3ff), hex(0xfff1c4));
            cloud(cr, w * 0.2, h * 0.12, 200 * k, 0.9);
            cloud(cr, w * 0.7, h * 0.08, 150 * k, 0.9);
            hills(cr, w, h, gy - 110 * k, 70 * k, hex(0xb5d98a), seed + 3, lw);
            hills(cr, w, h, gy - 40 * k, 50 * k, hex(0x95cc5a), seed + 4, lw);
            // The empty colour lets tree choose its own green, and even indexes become pines.
            for (int i = 0; i < 4; ++i)
                tree(cr, rng.range(0.05, 0.95) * w, gy - 30 * k + rng.range(-20, 10) * k,
                     rng.range(90, 130) * k, Rgb{}, i % 2 == 0);
            hills(cr, w, h, gy + 30 * k, 24 * k, hex(0x7cbf45), seed + 5, lw);
            for (int i = 0; i < 5; ++i)
                rock(cr, rng.range(0, w), rng.range(gy + 80 * k, h), rng.range(40, 80) * k,
                     rng.range(26, 46) * k);
            for (int i = 0; i < static_cast<int>(30 * k * k + 5); ++i)
                grassTuft(cr, rng.range(0, w), rng.range(gy + 50 * k, h), rng.range(12, 20) * k,
                          hex(0x62a93a));
            break;
        }
        case Land::Forest: {
            sky(cr, w, h, hex(0x9be0c8), hex(0xe6f7d0));
            // Pines are spread over nine equal slots with a little random shift, so they look
            // natural without leaving large gaps. The ground that follows comes in front of them,
            // as it does for the second row of trees.
            for (int i = 0; i < 9; ++i)
                tree(cr, w * (i + 0.5) / 9 + rng.range(-20, 20) * k, gy + 10 * k,
                     rng.range(260, 340) * k, hex(0x3e8f4a), true);
            hills(cr, w, h, gy, 12 * k, hex(0x4f9e3c), seed + 6, lw);
            for (int i = 0; i < 6; ++i)
                tree(cr, w * (i + 0.3) / 6 + rng.range(-30, 30) * k, gy + 60 * k,
                     rng.range(220, 280) * k, hex(0x52b043));
            hills(cr, w, h, gy + 70 * k, 10 * k, hex(0x6aa83e), seed + 7, lw);
            // Bushes go on after the last ground layer and stand in the lowest 15 percent of the
            // picture, which makes them the nearest large things.
            for (int i = 0; i < 6; ++i)
                bush(cr, rng.range(0, w), h - rng.range(0, 0.15) * h, rng.range(80, 140) * k,
                     rng.range(50, 80) * k, hex(0x3fa535));
            for (int i = 0; i < static_cast<int>(16 * k * k + 4); ++i)
                grassTuft(cr, rng.range(0, w), rng.range(gy + 90 * k, h), rng.range(12, 20) * k,
                          hex(0x4f8f30));
            break;
        }
        case Land::Snow: {
            sky(cr, w, h, hex(0x9fc6ff), hex(0xf0f6ff));
            // The far ridge has a large bump of 90 k so that it reads as mountains. The white
            // ground comes after the trees and lies in front of them.
            hills(cr, w, h, gy - 80 * k, 90 * k, hex(0xdde8f7), seed + 8, lw);
            for (int i = 0; i < 5; ++i)
                tree(cr, rng.range(0, w), gy + rng.range(0, 40) * k, rng.range(120, 170) * k,
                     hex(0x3d7f6a), true);
            hills(cr, w, h, gy + 20 * k, 20 * k, hex(0xffffff), seed + 9, lw);
            break;
        }
        case Land::Volcano: {
            sky(cr, w, h, hex(0xff9e6b), hex(0xffe0a8));
            // The cone's flat top runs from 0.46 w to 0.56 w at 0.12 h. The flame stands at its
            // middle, 0.51 w, with its foot slightly below the rim, and is drawn after the cone so
            // that it stays in view.
            cairo_move_to(cr, w * 0.3, gy + 20 * k);
            cairo_line_to(cr, w * 0.46, h * 0.12);
            cairo_line_to(cr, w * 0.56, h * 0.12);
            cairo_line_to(cr, w * 0.75, gy + 20 * k);
            cairo_close_path(cr);
            fillShaded(cr, hex(0x8a5a4a), lw);
            flame(cr, w * 0.51, h * 0.13, 90 * k, 80 * k, 0.3, lw * 0.7);
            hills(cr, w, h, gy + 30 * k, 20 * k, hex(0x9a7a55), seed + 10, lw);
            break;
        }
        case Land::Night: {
            sky(cr, w, h, hex(0x1f2a5c), hex(0x5a4f9a));
            // Stars are scattered from the top edge down to the horizon, 48 of them at full size.
            // The moon and the hill come later and cover those that fall behind them.
            for (int i = 0; i < static_cast<int>(40 * k + 8); ++i)
                star(cr, rng.range(0, w), rng.range(0, gy), rng.range(3, 7) * k, hex(0xfff3a0), 4,
                     0, 0.4);
            ellipsePath(cr, w * 0.82, h * 0.16, 40 * k, 40 * k);
            fillShaded(cr, hex(0xfff6cc), lw);
            hills(cr, w, h, gy, 24 * k, hex(0x2f5a45), seed + 11, lw);
            break;
        }
    }
}

}  // namespace mediagen::draw
