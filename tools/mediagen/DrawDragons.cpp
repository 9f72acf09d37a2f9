/*
 * Paints the dragon figure and its loose parts (eyes, wings, an ear fin, mouth glow, ground
 * shadow) with cairo. dragon() sets up a space in which the figure is one unit tall, packs the
 * context, palette and outline width into a DragonCtx, and hands over to one painter per body
 * layout. Those painters stack the part helpers from back to front, so the order of calls decides
 * what covers what. The helpers share the cairo context and leave colour, line width and cap
 * changed, so each sets what it needs before painting.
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

// h is the nominal height of the eye and the other measures scale from it. Closed and Happy are a
// single stroke and return early, so the look direction and iris colour have no effect on them.
void eye(cairo_t* cr, double cx, double cy, double h, Eyes e, double lookX, double lookY,
         Rgb iris) {
    Saved s(cr);
    const double lw = h * 0.11;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (e == Eyes::Closed || e == Eyes::Happy) {
        // Closed: a sleepy downward curve; happy: an upward arch.
        const double dir = e == Eyes::Closed ? 1 : -1;
        cairo_move_to(cr, cx - h * 0.38, cy);
        cairo_curve_to(cr, cx - h * 0.2, cy + dir * h * 0.3, cx + h * 0.2, cy + dir * h * 0.3,
                       cx + h * 0.38, cy);
        setColor(cr, ink());
        cairo_set_line_width(cr, lw * 1.4);
        cairo_stroke(cr);
        return;
    }
    const double rx = h * 0.4, ry = h * 0.5;
    ellipsePath(cr, cx, cy, rx, ry);
    fillFlat(cr, Rgb{1, 1, 1}, lw);
    // The pupil's travel is the room left inside the white, so a small Surprised pupil can move
    // further. With h = 10, rx is 4 and a normal pupil 2.88, so lookX = 1 shifts it by 0.9 on top
    // of the fixed 0.32 offset.
    double pr = e == Eyes::Surprised ? rx * 0.45 : rx * 0.72;
    double px = cx + lookX * (rx - pr) * 0.8 + rx * 0.08;
    double py = cy + lookY * (ry - pr) * 0.6 + ry * 0.08;
    ellipsePath(cr, px, py, pr, pr * 1.12);
    setColor(cr, iris);
    cairo_fill(cr);
    shine(cr, px + pr * 0.32, py - pr * 0.4, pr * 0.32, pr * 0.34, 0.95);
    shine(cr, px - pr * 0.35, py + pr * 0.42, pr * 0.14, pr * 0.14, 0.8);
    // Painted last so that it covers white and pupil alike. Its lower edge falls from 1.05 ry
    // above the centre at the -x end to 0.25 ry at the +x end, so the frown slopes down towards
    // the snout.
    if (e == Eyes::Angry) {
        // A heavy brow cuts the top of the eye.
        cairo_move_to(cr, cx - rx * 1.3, cy - ry * 1.05);
        cairo_line_to(cr, cx + rx * 1.2, cy - ry * 0.25);
        cairo_line_to(cr, cx + rx * 1.2, cy - ry * 1.6);
        cairo_line_to(cr, cx - rx * 1.3, cy - ry * 1.6);
        cairo_close_path(cr);
        setColor(cr, ink());
        cairo_fill(cr);
    }
}

// Draws a wing whose shoulder is at (x, y). The shape is laid out towards +x, and side = -1
// mirrors it. Because the mirror is set before the rotation, a positive angle lifts the tip on
// either side.
void wing(cairo_t* cr, double x, double y, double size, double angle, int side, Kin kin,
          double outline) {
    Saved s(cr);
    const Palette p = palette(kin);
    cairo_translate(cr, x, y);
    cairo_scale(cr, side, 1);
    cairo_rotate(cr, -angle);
    const double u = size;
    // A negative outline asks for a width derived from size, clamped to 2..5. Callers working in a
    // scaled space must pass their own width: for a wing of size 0.5 the clamp would give 2, four
    // times the wing itself.
    const double lw = outline >= 0 ? outline : std::clamp(size / 18.0, 2.0, 5.0);
    // Bat wing: an arm along the top and three scalloped fingers.
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, u * 0.25, -u * 0.35, u * 0.65, -u * 0.42, u * 0.98, -u * 0.3);
    cairo_curve_to(cr, u * 0.88, -u * 0.12, u * 0.9, u * 0.02, u * 0.86, u * 0.12);
    cairo_curve_to(cr, u * 0.74, u * 0.02, u * 0.62, u * 0.04, u * 0.56, u * 0.14);
    cairo_curve_to(cr, u * 0.46, u * 0.04, u * 0.34, u * 0.06, u * 0.28, u * 0.16);
    cairo_curve_to(cr, u * 0.2, u * 0.08, u * 0.1, u * 0.1, 0, u * 0.12);
    cairo_close_path(cr);
    fillShaded(cr, p.wing, lw);
    // Finger bones.
    setColor(cr, shade(p.body, 0.85));
    cairo_set_line_width(cr, lw * 0.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The three bones fan out from one point near the shoulder towards the scallop tips on the
    // lower edge.
    for (double fx : {0.86, 0.56, 0.28}) {
        cairo_move_to(cr, u * 0.12, -u * 0.06);
        cairo_line_to(cr, u * fx, u * 0.1);
    }
    cairo_stroke(cr);
    // Repeats the first curve of the membrane exactly, so the arm in body colour lies on top of
    // the outline there. Change both curves together.
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, u * 0.25, -u * 0.35, u * 0.65, -u * 0.42, u * 0.98, -u * 0.3);
    setColor(cr, p.body);
    cairo_set_line_width(cr, lw * 1.4);
    cairo_stroke(cr);
}

// Paints one frame of the flap cycle, wrapping the index so that frame 4 shows the same raised
// wing as frame 1. The frame must not be negative, since % would then give a negative index. The
// shoulder sits 8 units in from the edge opposite the tip.
void flapWing(cairo_t* cr, int frame, int side, Kin kin) {
    constexpr double kAngles[3] = {0.15, 0.75, -0.35};  // rest, up, down
    const double x = side > 0 ? 8 : kFlapWingW - 8;
    wing(cr, x, kFlapWingH * 0.62, kFlapWingW * 0.9, kAngles[frame % 3], side, kin);
}

void blueEarFin(cairo_t* cr) {
    Saved s(cr);
    const Palette p = palette(Kin::Blue);
    cairo_move_to(cr, 10, 40);
    cairo_curve_to(cr, 4, 22, 12, 6, 30, 4);
    cairo_curve_to(cr, 26, 16, 30, 30, 36, 40);
    cairo_close_path(cr);
    fillShaded(cr, p.spot, 3.5);
}

// Lays a radial gradient under a ring of six embers spaced 60 degrees apart. The last stop has
// zero alpha at radius r, so the filled disc shows no hard edge.
void mouthGlow(cairo_t* cr, double cx, double cy, double r, double ringR, double emberR) {
    Saved s(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 2, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.97, 0.7, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 0.6, 0.15, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.3, 0.05, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    // The context holds its own reference to the pattern after cairo_set_source(), so this drops
    // only the local one.
    cairo_pattern_destroy(g);
    for (int k = 0; k < 6; ++k) {
        const double a = k * kPi / 3;
        ember(cr, cx + std::cos(a) * ringR, cy + std::sin(a) * ringR, emberR, hex(0xF9D34A));
    }
}

// Makes an oval shadow by squashing a round gradient about the centre of the sprite.
void groundShadow(cairo_t* cr) {
    Saved s(cr);
    constexpr double cx = kShadowW / 2.0, cy = kShadowH / 2.0;
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 4, cx, cy, 62);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.1, 0.08, 0.05, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.08, 0.05, 0.0);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, 0.26);
    cairo_translate(cr, -cx, -cy);
    // Cairo fixes a pattern to the user space in force when it becomes the source. Setting it
    // after the scale is what squashes the gradient along with the disc: radius 62 becomes about
    // 16 vertically. The disc reaches 64, just past the point where the alpha is already zero.
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, 64, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

namespace {

// Everything below draws in dragon units: the standing figure spans y -0.5..0.5, facing +x.
struct DragonCtx {
    // Borrowed from dragon(), which has already applied the position, facing and scale.
    cairo_t* cr;
    Palette p;
    // Divided by the figure's size because cairo scales line widths along with everything else.
    double lw;  // outline in dragon units
    // Needed beside the palette because wing() looks up its own colours by Kin, and because Black
    // gets a different iris.
    Kin kin;
};

// Draws the rear horn first, then the front one half a radius further forward. Both sweep back
// towards -x, and their roots reach into the skull, which must be painted afterwards to hide them.
void dragonHorns(const DragonCtx& d, double hx, double hy, double r) {
    cairo_t* cr = d.cr;
    for (int i = 0; i < 2; ++i) {
        double bx = hx - r * (0.55 - i * 0.5), by = hy - r * (0.78 - i * 0.08);
        cairo_move_to(cr, bx - r * 0.16, by + r * 0.08);
        cairo_curve_to(cr, bx - r * 0.2, by - r * 0.3, bx - r * 0.45, by - r * 0.5, bx - r * 0.6,
                       by - r * 0.55);
        cairo_curve_to(cr, bx - r * 0.3, by - r * 0.5, bx + r * 0.14, by - r * 0.25, bx + r * 0.16,
                       by + r * 0.04);
        cairo_close_path(cr);
        fillShaded(cr, d.p.horn, d.lw);
    }
}

// hx, hy and r are the centre and radius of the skull, and each feature is placed as a multiple of
// r, so the head can be moved or resized freely. Horns and frill come first so that the skull
// covers their inner ends; the face goes on top.
void dragonHead(const DragonCtx& d, double hx, double hy, double r, const DragonLook& look) {
    cairo_t* cr = d.cr;
    dragonHorns(d, hx, hy, r);
    // Frill behind the cheek.
    cairo_move_to(cr, hx - r * 0.75, hy + r * 0.1);
    cairo_line_to(cr, hx - r * 1.18, hy - r * 0.05);
    cairo_line_to(cr, hx - r * 0.85, hy + r * 0.32);
    cairo_line_to(cr, hx - r * 1.1, hy + r * 0.5);
    cairo_line_to(cr, hx - r * 0.6, hy + r * 0.55);
    cairo_close_path(cr);
    fillShaded(cr, d.p.wing, d.lw);
    // Skull and snout as one shape.
    ellipsePath(cr, hx, hy, r, r * 0.94);
    ellipsePath(cr, hx + r * 0.72, hy + r * 0.32, r * 0.62, r * 0.48);
    // Skull and snout overlap, and an even-odd rule would leave a hole where they do.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    {
        // Outline the union: stroke both wide, then fill both.
        cairo_path_t* path = cairo_copy_path(cr);
        setColor(cr, ink());
        // Half of this width falls inside the shape and is covered by the fill below. What remains
        // is a rim of lw around the outside, with no line where the skull meets the snout.
        cairo_set_line_width(cr, d.lw * 2);
        cairo_stroke(cr);
        // cairo_stroke() consumed the path, so the copy puts it back for both the extents and the
        // fill.
        cairo_append_path(cr, path);
        double x1, y1, x2, y2;
        // The extents let the gradient span the joined shape, light at the top left and dark at
        // the bottom, instead of restarting on the snout.
        cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
        cairo_pattern_t* g = cairo_pattern_create_linear(x1, y1, x1 + (x2 - x1) * 0.3, y2);
        Rgb light = shade(d.p.body, 1.2), dark = shade(d.p.body, 0.82);
        cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
        cairo_pattern_add_color_stop_rgb(g, 0.5, d.p.body.r, d.p.body.g, d.p.body.b);
        cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_path_destroy(path);
    }
    // Lighter muzzle.
    ellipsePath(cr, hx + r * 0.86, hy + r * 0.44, r * 0.4, r * 0.28);
    setColor(cr, shade(d.p.belly, 1.0), 0.55);
    cairo_fill(cr);
    // Nostrils.
    setColor(cr, ink());
    ellipsePath(cr, hx + r * 1.12, hy + r * 0.18, r * 0.06, r * 0.045);
    ellipsePath(cr, hx + r * 0.94, hy + r * 0.14, r * 0.05, r * 0.04);
    cairo_fill(cr);
    // Blush.
    ellipsePath(cr, hx + r * 0.28, hy + r * 0.5, r * 0.18, r * 0.1);
    cairo_set_source_rgba(cr, 1.0, 0.45, 0.55, 0.45);
    cairo_fill(cr);
    // Mouth.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, d.lw * 0.9);
    setColor(cr, ink());
    const double mx = hx + r * 0.55, my = hy + r * 0.6;
    switch (look.mouth) {
        case Mouth::Smile:
            cairo_move_to(cr, mx, my - r * 0.05);
            cairo_curve_to(cr, mx + r * 0.25, my + r * 0.14, mx + r * 0.55, my + r * 0.1,
                           mx + r * 0.75, my - r * 0.06);
            cairo_stroke(cr);
            break;
        case Mouth::Flat:
            cairo_move_to(cr, mx + r * 0.05, my + r * 0.02);
            cairo_line_to(cr, mx + r * 0.7, my);
            cairo_stroke(cr);
            break;
        case Mouth::Grin:
        case Mouth::Open:
        case Mouth::Fire: {
            // Scales both the depth of the mouth and the height of the tongue. The lower control
            // points reach about 0.26 r below my for a grin and 0.42 r for an open mouth.
            const double open = look.mouth == Mouth::Grin ? 0.16 : 0.26;
            cairo_move_to(cr, mx, my - r * 0.06);
            cairo_curve_to(cr, mx + r * 0.2, my + r * open * 1.6, mx + r * 0.6, my + r * open * 1.5,
                           mx + r * 0.8, my - r * 0.08);
            cairo_close_path(cr);
            setColor(cr, hex(0x7a1f1f));
            cairo_fill_preserve(cr);
            setColor(cr, ink());
            cairo_stroke(cr);
            // A little tongue.
            ellipsePath(cr, mx + r * 0.4, my + r * open * 0.9, r * 0.14, r * 0.07);
            setColor(cr, hex(0xff7b8a));
            cairo_fill(cr);
            // The flame is an addition to the open mouth, so Fire with a breath of 0 looks the
            // same as Open.
            if (look.mouth == Mouth::Fire && look.breath > 0) {
                cairo_save(cr);
                cairo_translate(cr, mx + r * 0.85, my);
                // A quarter turn maps local -y to +x, the way the snout points, so the negative
                // extent passed to flame() runs forward. Both sizes grow with breath: 0.72 r and
                // 2.3 r at 0.5, 0.96 r and 3.4 r at 1.
                cairo_rotate(cr, kPi / 2);
                flame(cr, 0, 0, r * 0.8 * (0.6 + look.breath * 0.6), -r * (1.2 + 2.2 * look.breath),
                      look.breath, d.lw * 0.8);
                cairo_restore(cr);
            }
            break;
        }
    }
    // Eyes: the far one a little smaller and further back.
    const Rgb iris = d.kin == Kin::Black ? hex(0xc0392b) : hex(0x2a1a10);
    eye(cr, hx - r * 0.05, hy - r * 0.08, r * 0.7, look.eyes, look.lookX, look.lookY, iris);
    eye(cr, hx + r * 0.5, hy - r * 0.05, r * 0.78, look.eyes, look.lookX, look.lookY, iris);
}

// The hip stays at x while forward moves the foot by 0.08 per unit, so the leg slants as it steps:
// x = 0.1 with forward = 1 puts the foot at 0.18. Far legs are darkened to set them behind the
// body.
void dragonLeg(const DragonCtx& d, double x, double top, double bottom, double forward, bool far) {
    cairo_t* cr = d.cr;
    const Rgb c = far ? shade(d.p.body, 0.78) : d.p.body;
    const double fx = x + forward * 0.08;
    // A soft capsule leg and a round foot with three pale toes.
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, fx, bottom - 0.06);
    tube(cr, 0.12, c, d.lw);
    ellipsePath(cr, fx + 0.025, bottom - 0.04, 0.085, 0.045);
    fillShaded(cr, c, d.lw);
    setColor(cr, d.p.horn);
    for (int i = 0; i < 3; ++i)
        ellipsePath(cr, fx + 0.085 - i * 0.035, bottom - 0.03, 0.014, 0.012);
    cairo_fill(cr);
}

// Curves from the root at (sx, sy) back to a tip 0.3 behind it. Since y grows downwards, a
// positive wag lowers the tip, by 0.1 per unit, and also turns the spade.
void dragonTail(const DragonCtx& d, double sx, double sy, double wag) {
    cairo_t* cr = d.cr;
    const double ex = sx - 0.3, ey = sy - 0.16 + wag * 0.1;
    cairo_move_to(cr, sx + 0.05, sy - 0.02);
    cairo_curve_to(cr, sx - 0.1, sy + 0.14, ex + 0.02, sy + 0.1, ex, ey);
    tube(cr, 0.09, d.p.body, d.lw);
    // Spade tip.
    cairo_save(cr);
    // Moving the origin to the end of the tail makes the spade turn about its joint, so it stays
    // attached at any wag.
    cairo_translate(cr, ex, ey);
    cairo_rotate(cr, -0.6 + wag * 0.3);
    cairo_move_to(cr, 0, 0.04);
    cairo_curve_to(cr, -0.08, 0.0, -0.08, -0.08, 0, -0.14);
    cairo_curve_to(cr, 0.08, -0.08, 0.08, 0.0, 0, 0.04);
    cairo_close_path(cr);
    fillShaded(cr, d.p.wing, d.lw);
    cairo_restore(cr);
}

// Sets three spikes on the ellipse at about 207, 238 and 268 degrees. With y pointing down, that
// is the upper back, from the rear to the top. Pass the same ellipse as the body, or the spikes
// float off it or sink in.
void dragonSpikes(const DragonCtx& d, double cx, double cy, double rx, double ry) {
    cairo_t* cr = d.cr;
    for (int i = 0; i < 3; ++i) {
        double a = kPi * (1.15 + i * 0.17);
        double px = cx + std::cos(a) * rx, py = cy + std::sin(a) * ry;
        double nx = std::cos(a), ny = std::sin(a);
        // (nx, ny) points outwards and (-ny, nx) runs along the edge, giving a base 0.1 wide and a
        // point 0.09 out.
        cairo_move_to(cr, px - ny * 0.05, py + nx * 0.05);
        cairo_line_to(cr, px + nx * 0.09, py + ny * 0.09);
        cairo_line_to(cr, px + ny * 0.05, py - nx * 0.05);
        cairo_close_path(cr);
        fillShaded(cr, d.p.wing, d.lw * 0.8);
    }
}

void bellyStripes(const DragonCtx& d, double cx, double cy, double rx, double ry) {
    cairo_t* cr = d.cr;
    ellipsePath(cr, cx, cy, rx, ry);
    setColor(cr, d.p.belly);
    // The path is preserved so that the same ellipse can serve as the clip. The stripes span the
    // full width at each height and rely on that clip to end at the belly's edge; the restore then
    // lifts it.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    setColor(cr, shade(d.p.belly, 0.82));
    cairo_set_line_width(cr, d.lw * 0.6);
    for (int i = -2; i <= 2; ++i) {
        double y = cy + i * ry * 0.35;
        cairo_move_to(cr, cx - rx, y + 0.02);
        cairo_curve_to(cr, cx - rx * 0.3, y + 0.05, cx + rx * 0.3, y + 0.05, cx + rx, y + 0.02);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Paints the upright figure for standing, sitting and flying, from the far wing through the body
// to the near wing.
void dragonStanding(const DragonCtx& d, const DragonLook& look) {
    cairo_t* cr = d.cr;
    const bool flying = look.pose == Pose::Fly;
    const double legLen = 0.17 * std::clamp(look.legs, 0.0, 1.2);
    // At legs = 1 the body centre is 0.17 and the feet reach 0.5, the bottom of the figure.
    // Shorter legs let the body sink by 60% of the lost length: legs = 0.45 gives a length of
    // 0.0765 and a centre near 0.226. Flying uses a fixed, higher centre.
    const double bodyY = flying ? 0.12 : 0.17 + (0.17 - legLen) * 0.6;
    const double bottom = bodyY + 0.16 + legLen;
    const double bodyRx = 0.3, bodyRy = 0.25;
    // Far wing behind everything.
    double wingAngle = 0.0;
    bool bigWings =
        look.wings == Wings::Up || look.wings == Wings::Mid || look.wings == Wings::Down;
    if (look.wings == Wings::Up) wingAngle = 0.9;
    if (look.wings == Wings::Mid) wingAngle = 0.25;
    if (look.wings == Wings::Down) wingAngle = -0.45;
    // The extra 0.15 radians keeps the far wing from hiding exactly behind the near one. Both use
    // side -1 because they sweep towards the tail.
    if (bigWings) wing(cr, -0.02, bodyY - 0.14, 0.5, wingAngle + 0.15, -1, d.kin, d.lw);
    dragonTail(d, -0.22, bodyY + 0.12, look.tailWag);
    // Far legs.
    dragonLeg(d, 0.16, bodyY + 0.1, bottom - 0.01, -look.walk, true);
    // Strides pair diagonally: the far hind leg moves with the near front one, and the far front
    // leg with the near hind one. Hind legs take 60% of the stride.
    dragonLeg(d, -0.14, bodyY + 0.1, bottom - 0.01, look.walk * 0.6, true);
    // Body.
    ellipsePath(cr, -0.03, bodyY, bodyRx, bodyRy);
    fillShaded(cr, d.p.body, d.lw);
    dragonSpikes(d, -0.03, bodyY, bodyRx, bodyRy);
    bellyStripes(d, 0.08, bodyY + 0.04, 0.16, 0.18);
    ellipsePath(cr, -0.03, bodyY, bodyRx, bodyRy);
    // Spikes and belly have painted over parts of the body's outline, so it is stroked again
    // before the near legs go on.
    setColor(cr, ink());
    cairo_set_line_width(cr, d.lw);
    cairo_stroke(cr);
    // Near legs.
    dragonLeg(d, 0.1, bodyY + 0.1, bottom, look.walk, false);
    dragonLeg(d, -0.2, bodyY + 0.1, bottom, -look.walk * 0.6, false);
    // Folded wing nub or the near big wing.
    if (look.wings == Wings::Folded) {
        cairo_save(cr);
        cairo_translate(cr, -0.12, bodyY - 0.1);
        cairo_rotate(cr, -0.3);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, -0.05, -0.14, -0.16, -0.2, -0.24, -0.2);
        cairo_curve_to(cr, -0.2, -0.14, -0.22, -0.08, -0.2, -0.04);
        cairo_curve_to(cr, -0.15, -0.06, -0.12, -0.02, -0.1, 0.02);
        cairo_curve_to(cr, -0.07, 0.0, -0.03, 0.02, 0, 0.03);
        cairo_close_path(cr);
        fillShaded(cr, d.p.wing, d.lw);
        cairo_restore(cr);
    }
    // Little arm resting on the belly.
    cairo_move_to(cr, 0.04, bodyY - 0.04);
    cairo_curve_to(cr, 0.06, bodyY + 0.04, 0.1, bodyY + 0.06, 0.15, bodyY + 0.05);
    tube(cr, 0.065, d.p.body, d.lw);
    // Head.
    dragonHead(d, 0.13, -0.2, 0.2, look);
    // The near wing comes last, in front of the head and arm.
    if (bigWings) wing(cr, -0.1, bodyY - 0.12, 0.52, wingAngle, -1, d.kin, d.lw);
}

// Uses fixed coordinates for the lying body. Only the head reads look, so the eyes and mouth are
// the caller's choice, while legs, walk, wings and tailWag have no effect. The tail is painted in
// two pieces, its root before the body and its tip after the paws, so that it seems to wrap round.
void dragonSleeping(const DragonCtx& d, const DragonLook& look) {
    cairo_t* cr = d.cr;
    // Lying on its belly, tail curled to the front, chin on the ground.
    cairo_move_to(cr, -0.5, 0.2);
    cairo_curve_to(cr, -0.72, 0.1, -0.75, 0.28, -0.55, 0.3);
    tube(cr, 0.08, d.p.body, d.lw);
    dragonLeg(d, -0.3, 0.12, 0.3, 0.8, true);
    ellipsePath(cr, -0.1, 0.1, 0.42, 0.2);
    fillShaded(cr, d.p.body, d.lw);
    dragonSpikes(d, -0.1, 0.1, 0.42, 0.2);
    // Folded wing along the back.
    cairo_move_to(cr, -0.2, 0.0);
    cairo_curve_to(cr, -0.3, -0.14, -0.48, -0.16, -0.58, -0.1);
    cairo_curve_to(cr, -0.5, -0.04, -0.4, 0.04, -0.2, 0.06);
    cairo_close_path(cr);
    fillShaded(cr, d.p.wing, d.lw);
    // Paws in front.
    ellipsePath(cr, 0.2, 0.27, 0.12, 0.045);
    fillShaded(cr, d.p.body, d.lw);
    // Head resting low.
    DragonLook sleepy = look;
    dragonHead(d, 0.3, 0.08, 0.18, sleepy);
    // Tail tip curled in front of the paws.
    cairo_move_to(cr, -0.45, 0.27);
    cairo_curve_to(cr, -0.2, 0.34, 0.0, 0.34, 0.08, 0.28);
    tube(cr, 0.06, d.p.body, d.lw);
}

// Paints a disc with a spiral, spikes and a small face of its own instead of calling dragonHead().
// Of look, only the eyes are used; the gaze is fixed forwards.
void dragonBall(const DragonCtx& d, const DragonLook& look) {
    cairo_t* cr = d.cr;
    const double r = 0.38;
    ellipsePath(cr, 0, 0.1, r, r);
    fillShaded(cr, d.p.body, d.lw);
    // Belly spiral shows the curl.
    cairo_save(cr);
    ellipsePath(cr, 0, 0.1, r, r);
    // The spiral ends 0.32 from its off-centre start, and its thick line would spill over the
    // disc's edge without this clip.
    cairo_clip(cr);
    cairo_move_to(cr, 0.05, 0.1);
    for (int i = 1; i <= 40; ++i) {
        // Forty steps of 0.3 radians make almost two turns. A full turn adds about 0.17 to the
        // radius, more than the 0.09 line width, so body colour shows between the coils.
        double a = i * 0.3, rr = 0.008 * i;
        cairo_line_to(cr, 0.05 + std::cos(a) * rr, 0.1 + std::sin(a) * rr);
    }
    setColor(cr, d.p.belly);
    cairo_set_line_width(cr, 0.09);
    cairo_stroke(cr);
    cairo_restore(cr);
    dragonSpikes(d, 0, 0.1, r, r);
    // Face peeking on the front of the ball.
    DragonLook face = look;
    dragonHorns(d, 0.22, -0.08, 0.14);
    ellipsePath(cr, 0.22, -0.02, 0.15, 0.14);
    fillShaded(cr, d.p.body, d.lw);
    const Rgb iris = d.kin == Kin::Black ? hex(0xc0392b) : hex(0x2a1a10);
    eye(cr, 0.17, -0.04, 0.12, face.eyes, 0.5, 0, iris);
    eye(cr, 0.28, -0.03, 0.13, face.eyes, 0.5, 0, iris);
    // Tail wrapped round.
    cairo_move_to(cr, -0.3, 0.32);
    cairo_curve_to(cr, -0.1, 0.5, 0.2, 0.5, 0.33, 0.3);
    tube(cr, 0.07, d.p.body, d.lw);
}

}  // namespace

// Draws the figure centred on (cx, cy), size units tall before squashing. size must be positive,
// and facing and both squash factors nonzero, since cairo goes into an error state on a scale of
// zero.
void dragon(cairo_t* cr, double cx, double cy, double size, Kin kin, const DragonLook& look) {
    Saved s(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, look.tilt);
    // Squash about the feet so a crouch keeps them on the ground.
    cairo_translate(cr, 0, size * 0.5);
    // A negative facing mirrors the whole figure, which is why the painters only ever draw it
    // looking towards +x.
    cairo_scale(cr, look.squashX * look.facing, look.squashY);
    cairo_translate(cr, 0, -size * 0.5);
    cairo_scale(cr, size, size);
    // The width is chosen in the caller's units and then divided by size: size 90 gives 3, or
    // 0.033 in dragon units, while size 300 is capped at 6, or 0.02.
    const double lwPx = std::clamp(size / 30.0, 2.2, 6.0);
    DragonCtx d{cr, palette(kin), lwPx / size, kin};
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (look.pose) {
        case Pose::Sleep:
            dragonSleeping(d, look);
            break;
        case Pose::Ball:
            dragonBall(d, look);
            break;
        case Pose::Sit: {
            DragonLook sit = look;
            // Sitting is the standing figure with short legs, and this replaces whatever leg
            // length the caller gave.
            sit.legs = 0.45;
            dragonStanding(d, sit);
            break;
        }
        case Pose::Stand:
        case Pose::Fly:
            dragonStanding(d, look);
            break;
    }
}

}  // namespace mediagen::draw
