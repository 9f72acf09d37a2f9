/*
 * Draws the interface parts of the pictures with cairo: icons, buttons, panels, level tiles, a
 * lock, a flag, a pointing hand, arrows and speed lines. Shapes are built as paths, then painted
 * back to front, so a later layer hides the inner edges of an earlier one. Icons take two steps,
 * with glyphPath adding the outline and glyph inking and colouring it, and roundButton puts such
 * an icon on its face. The public functions open with a Saved object and undo none of their own
 * colour, line or transform changes, so they rely on it to give the caller's state back.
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

// Appends the icon's outline to the current path and paints nothing, so glyph can stroke and fill
// the same path. The icon is centred on (cx, cy), and offsets are fractions of u, half the size; y
// grows downwards. None and Push add no path at all.
void glyphPath(cairo_t* cr, Glyph g, double cx, double cy, double s) {
    const double u = s / 2;
    switch (g) {
        case Glyph::None:
        case Glyph::Push:
            break;
        case Glyph::Back:
        case Glyph::Next: {
            // The sign d mirrors one set of points. With s = 100, u is 50 and the tip lies at cx +
            // 42.5 for Next and at cx - 42.5 for Back.
            const double d = g == Glyph::Next ? 1 : -1;
            cairo_move_to(cr, cx + d * u * 0.85, cy);
            cairo_line_to(cr, cx + d * u * 0.05, cy - u * 0.75);
            cairo_line_to(cr, cx + d * u * 0.05, cy - u * 0.32);
            cairo_line_to(cr, cx - d * u * 0.8, cy - u * 0.32);
            cairo_line_to(cr, cx - d * u * 0.8, cy + u * 0.32);
            cairo_line_to(cr, cx + d * u * 0.05, cy + u * 0.32);
            cairo_line_to(cr, cx + d * u * 0.05, cy + u * 0.75);
            cairo_close_path(cr);
            break;
        }
        case Glyph::Close:
        case Glyph::No: {
            const double a = u * 0.72, t = u * 0.24;
            // Two bars cross at 45 and 135 degrees. Restoring the transform doesn't drop the path,
            // since cairo keeps the path outside the saved state, so both bars remain for the
            // caller to paint.
            for (int i = 0; i < 2; ++i) {
                cairo_save(cr);
                cairo_translate(cr, cx, cy);
                cairo_rotate(cr, kPi / 4 + i * kPi / 2);
                roundedRect(cr, -a, -t, 2 * a, 2 * t, t * 0.5);
                cairo_restore(cr);
            }
            break;
        }
        case Glyph::Yes:
            cairo_move_to(cr, cx - u * 0.75, cy + u * 0.02);
            cairo_line_to(cr, cx - u * 0.45, cy - u * 0.3);
            cairo_line_to(cr, cx - u * 0.18, cy + u * 0.0);
            cairo_line_to(cr, cx + u * 0.5, cy - u * 0.7);
            cairo_line_to(cr, cx + u * 0.8, cy - u * 0.4);
            cairo_line_to(cr, cx - u * 0.18, cy + u * 0.62);
            cairo_close_path(cr);
            break;
        case Glyph::Level: {
            const double q = u * 0.5, gap = u * 0.14;
            // The four tiles stay centred as a group. With u = 50, q is 25 and the gap 7, so the
            // columns start at cx - 28.5 and cx + 3.5.
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 2; ++c)
                    roundedRect(cr, cx - q - gap / 2 + c * (q + gap),
                                cy - q - gap / 2 + r * (q + gap), q, q, q * 0.25);
            break;
        }
        case Glyph::Restart: {
            // A ring three quarters round with an arrow head at its end.
            const double r1 = u * 0.74, r2 = u * 0.4, rm = (r1 + r2) / 2;
            // The ring runs from -63 degrees through 261 degrees to 198 degrees. The outer arc
            // goes forward and the inner one back, which makes a closed band.
            const double a0 = -kPi * 0.35, a1 = a0 + kPi * 1.45;
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, r1, a0, a1);
            cairo_arc_negative(cr, cx, cy, r2, a1, a0);
            cairo_close_path(cr);
            // (ox, oy) points outwards at the ring's end and (tx, ty) points along its direction
            // of travel. The head's base overhangs both rims by 0.2 u, and its tip lies 0.5 u
            // ahead of the band's middle.
            const double tx = -std::sin(a1), ty = std::cos(a1);
            const double ox = std::cos(a1), oy = std::sin(a1);
            cairo_move_to(cr, cx + ox * (r1 + u * 0.2), cy + oy * (r1 + u * 0.2));
            cairo_line_to(cr, cx + ox * rm + tx * u * 0.5, cy + oy * rm + ty * u * 0.5);
            cairo_line_to(cr, cx + ox * (r2 - u * 0.2), cy + oy * (r2 - u * 0.2));
            cairo_close_path(cr);
            break;
        }
        case Glyph::Play:
            cairo_move_to(cr, cx - u * 0.45, cy - u * 0.75);
            cairo_line_to(cr, cx + u * 0.8, cy);
            cairo_line_to(cr, cx - u * 0.45, cy + u * 0.75);
            cairo_close_path(cr);
            break;
        case Glyph::Settings: {
            const int teeth = 8;
            for (int i = 0; i < teeth * 2; ++i) {
                // Sixteen steps of 22.5 degrees alternate between tooth (0.8 u) and gap (0.58 u).
                // Adding both ends of a step at one radius gives the teeth flat tops and straight
                // sides.
                double a0 = i * kPi / teeth, a1 = (i + 1) * kPi / teeth;
                double r = (i % 2) ? u * 0.58 : u * 0.8;
                if (i == 0) cairo_move_to(cr, cx + std::cos(a0) * r, cy + std::sin(a0) * r);
                cairo_line_to(cr, cx + std::cos(a0) * r, cy + std::sin(a0) * r);
                cairo_line_to(cr, cx + std::cos(a1) * r, cy + std::sin(a1) * r);
            }
            cairo_close_path(cr);
            cairo_new_sub_path(cr);
            // The hole must run against the direction of the outer edge. Under the winding rule
            // set in glyph the two then cancel to zero and the centre stays open; a forward arc
            // would be filled in.
            cairo_arc_negative(cr, cx, cy, u * 0.26, 2 * kPi, 0);
            cairo_close_path(cr);
            break;
        }
        case Glyph::SoundOn:
        case Glyph::SoundOff: {
            const double x0 = cx - u * 0.45;
            cairo_move_to(cr, x0 - u * 0.35, cy - u * 0.25);
            cairo_line_to(cr, x0, cy - u * 0.25);
            cairo_line_to(cr, x0 + u * 0.4, cy - u * 0.65);
            cairo_line_to(cr, x0 + u * 0.4, cy + u * 0.65);
            cairo_line_to(cr, x0, cy + u * 0.25);
            cairo_line_to(cr, x0 - u * 0.35, cy + u * 0.25);
            cairo_close_path(cr);
            if (g == Glyph::SoundOn) {
                for (int i = 0; i < 2; ++i) {
                    // The two sound waves are bands from 0.3 u to 0.46 u and from 0.62 u to 0.78
                    // u. Both open about 46 degrees above and below the horizontal.
                    double r1 = u * (0.3 + i * 0.32), r2 = r1 + u * 0.16;
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, cx + u * 0.05, cy, r2, -0.8, 0.8);
                    cairo_arc_negative(cr, cx + u * 0.05, cy, r1, 0.8, -0.8);
                    cairo_close_path(cr);
                }
            }
            break;
        }
        case Glyph::TutorialOn:
        case Glyph::TutorialOff: {
            // An open book.
            for (int side = -1; side <= 1; side += 2) {
                // The sign of side mirrors the page. Both pages have their inner edge at x = cx,
                // so they meet in a spine.
                cairo_move_to(cr, cx, cy - u * 0.45);
                cairo_curve_to(cr, cx + side * u * 0.3, cy - u * 0.62, cx + side * u * 0.6,
                               cy - u * 0.6, cx + side * u * 0.82, cy - u * 0.5);
                cairo_line_to(cr, cx + side * u * 0.82, cy + u * 0.5);
                cairo_curve_to(cr, cx + side * u * 0.6, cy + u * 0.4, cx + side * u * 0.3,
                               cy + u * 0.42, cx, cy + u * 0.58);
                cairo_close_path(cr);
            }
            break;
        }
        case Glyph::More: {
            const double t = u * 0.26, a = u * 0.75;
            roundedRect(cr, cx - a, cy - t, 2 * a, 2 * t, t * 0.5);
            roundedRect(cr, cx - t, cy - a, 2 * t, 2 * a, t * 0.5);
            break;
        }
        case Glyph::Rating:
            for (int i = 0; i < 10; ++i) {
                // Ten corners, 36 degrees apart, start straight up and alternate between the outer
                // and inner radius, which gives five points.
                double a = -kPi / 2 + i * kPi / 5;
                double rr = (i % 2) ? u * 0.38 : u * 0.85;
                if (i == 0)
                    cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
                else
                    cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
            }
            cairo_close_path(cr);
            break;
    }
}

}  // namespace

// Paints the icon in colour c with an ink border, then adds a bar or question mark for the states
// that need one. The border grows with the size but is held between 2 and 5: size 56 gives 4,
// while sizes below 28 stay at 2.
void glyph(cairo_t* cr, Glyph g, double cx, double cy, double size, Rgb c) {
    Saved s(cr);
    const double lw = std::clamp(size / 14.0, 2.0, 5.0);
    // Crossed bars need the winding rule. With even-odd filling, the square where they overlap
    // would be left empty.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    glyphPath(cr, g, cx, cy, size);
    setColor(cr, ink());
    // A stroke is centred on the path, so half of it falls inside. The width is doubled because
    // the fill that follows covers the inner half, leaving lw visible outside. That order also
    // hides ink lines where parts of the icon cross.
    cairo_set_line_width(cr, lw * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, c);
    cairo_fill(cr);
    if (g == Glyph::SoundOff || g == Glyph::TutorialOff) {
        // A red bar across.
        cairo_move_to(cr, cx - size * 0.42, cy + size * 0.42);
        cairo_line_to(cr, cx + size * 0.42, cy - size * 0.42);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, ink());
        // The bar is stroked twice along one line: first in ink, wider by lw on both sides, then
        // in red, so an ink edge of lw is left.
        cairo_set_line_width(cr, size * 0.16 + lw * 2);
        cairo_stroke_preserve(cr);
        setColor(cr, hex(0xff4d4d));
        cairo_set_line_width(cr, size * 0.16);
        cairo_stroke(cr);
    }
    if (g == Glyph::TutorialOn) {
        text(cr, "?", cx + size * 0.22, cy + size * 0.02, size * 0.42, hex(0x3d8fe8));
    }
}

// Fits a round button into the frame whose top left corner is (x, y). The layers go from the dark
// rim to the face, a paler inner disc, the gloss and last the icon.
void roundButton(cairo_t* cr, double x, double y, double w, double h, Rgb c, Glyph g) {
    Saved s(cr);
    const double lw = std::clamp(w / 22.0, 3.0, 6.0);
    const double m = lw;  // keep the outline inside the frame
    const double cx = x + w / 2, cy = y + h / 2;
    const double rx = w / 2 - m, ry = h / 2 - m;
    // Darker rim below gives the button depth.
    ellipsePath(cr, cx, cy + ry * 0.08, rx, ry * 0.92);
    fillFlat(cr, shade(c, 0.62), lw);
    // The face sits higher than the rim. Its lower edge is at cy + 0.82 ry while the rim reaches
    // cy + ry, so with ry = 50 a dark strip of 9 shows below.
    ellipsePath(cr, cx, cy - ry * 0.04, rx * 0.96, ry * 0.86);
    fillShaded(cr, c, lw);
    ellipsePath(cr, cx, cy - ry * 0.04, rx * 0.78, ry * 0.68);
    setColor(cr, shade(c, 1.12), 0.5);
    cairo_fill(cr);
    shine(cr, cx - rx * 0.35, cy - ry * 0.5, rx * 0.28, ry * 0.14, 0.55);
    // The icon is centred on the raised face, not on the frame, and takes half of the shorter
    // side.
    if (g != Glyph::None) glyph(cr, g, cx, cy - ry * 0.04, std::min(w, h) * 0.5);
}

// Draws a wide button with round ends in the same way as roundButton: a dark copy below, the face
// above it, then gloss and text. The text centre is at 0.45 h because the face ends above the rim.
void pillButton(cairo_t* cr, double x, double y, double w, double h, Rgb c, const std::string& s,
                double textSize) {
    Saved saved(cr);
    const double lw = std::clamp(h / 16.0, 3.0, 6.0);
    const double m = lw;
    // The radius passed is larger than half the box height, and roundedRect cuts it down to fit.
    // With h = 100 the box is 82 high and 44 becomes 41, so the ends are half circles if the width
    // allows it.
    roundedRect(cr, x + m, y + m + h * 0.06, w - 2 * m, h - 2 * m - h * 0.06, (h - 2 * m) / 2);
    fillFlat(cr, shade(c, 0.62), lw);
    // With h = 100 the face spans y + 6 to y + 84 and the rim ends at y + 94, which leaves a dark
    // edge of 10.
    roundedRect(cr, x + m, y + m, w - 2 * m, h - 2 * m - h * 0.1, (h - 2 * m) / 2);
    fillShaded(cr, c, lw);
    shine(cr, x + w * 0.3, y + h * 0.26, w * 0.18, h * 0.08, 0.5);
    label(cr, s, x + w / 2, y + h * 0.45, textSize);
}

// Draws a wooden frame around a plain field. A colour that isZero accepts stands for the default,
// so it can't be used as a real paint colour here.
void panel(cairo_t* cr, double x, double y, double w, double h, Rgb wood, Rgb field) {
    Saved s(cr);
    if (isZero(wood)) wood = hex(0xb0723c);
    if (isZero(field)) field = hex(0xfff0cf);
    const double lw = kOutline;
    const double r = std::min(w, h) * 0.1;
    roundedRect(cr, x + lw, y + lw, w - 2 * lw, h - 2 * lw, r);
    fillShaded(cr, wood, lw);
    // Wood grain.
    cairo_save(cr);
    // fillShaded has emptied the path, so the outline is built again, this time as a clip that
    // keeps the grain inside the rounded corners.
    roundedRect(cr, x + lw, y + lw, w - 2 * lw, h - 2 * lw, r);
    cairo_clip(cr);
    setColor(cr, shade(wood, 0.82));
    cairo_set_line_width(cr, 2.5);
    // Grain lines lie 26 units apart whatever the panel's size, so a larger panel gets more of
    // them. A height of 100 gives four, at 18, 44, 70 and 96 below y.
    for (double gy = y + 18; gy < y + h; gy += 26) {
        cairo_move_to(cr, x, gy);
        cairo_curve_to(cr, x + w * 0.3, gy + 6, x + w * 0.6, gy - 6, x + w, gy + 3);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // The frame's thickness follows the shorter side. Nails sit at 0.55 of this inset from both
    // edges, which puts them on the wood outside the field.
    const double inset = std::min(w, h) * 0.07 + lw;
    roundedRect(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, r * 0.7);
    fillShaded(cr, field, lw * 0.8);
    // Nails.
    for (double nx : {x + inset * 0.55, x + w - inset * 0.55})
        for (double ny : {y + inset * 0.55, y + h - inset * 0.55}) {
            ellipsePath(cr, nx, ny, inset * 0.16, inset * 0.16);
            fillFlat(cr, hex(0xe0b050), 2);
        }
}

// Draws the tile at the origin, so the caller positions it with a transform. Measures are for a
// tile 130 wide and scale by k. Just the outer plate follows h: at w = 130 the lowest socket
// reaches down to about 144, so the plate needs more height than that to hold it.
void levelTile(cairo_t* cr, double w, double h, Rgb c) {
    Saved s(cr);
    const double k = w / 130.0;
    roundedRect(cr, 4 * k, 4 * k, w - 8 * k, h - 8 * k, 22 * k);
    fillShaded(cr, c, 5 * k);
    roundedRect(cr, 13 * k, 13 * k, w - 26 * k, 88 * k, 14 * k);
    fillFlat(cr, shade(c, 1.45), 4 * k);
    // Flame sockets.
    const double sockets[3][3] = {{27, 124, 13}, {70, 118, 15}, {112, 129, 13}};
    for (const auto& q : sockets) {
        // Entries are centre x, centre y and radius in the 130-wide layout, and the ellipse is 15
        // percent taller than wide. At w = 260 the first socket is centred at (54, 248).
        ellipsePath(cr, q[0] * k, q[1] * k, q[2] * k, q[2] * 1.15 * k);
        setColor(cr, shade(c, 0.55));
        cairo_fill_preserve(cr);
        setColor(cr, ink());
        cairo_set_line_width(cr, 2.5 * k);
        cairo_stroke(cr);
    }
}

// Draws a padlock of height h centred on (cx, cy), with the shackle first so that the body can
// cover its ends.
void lock(cairo_t* cr, double cx, double cy, double h) {
    Saved s(cr);
    const double lw = std::clamp(h / 16.0, 2.5, 5.0);
    const double bw = h * 0.78, bh = h * 0.56;
    const double top = cy - h / 2 + lw;
    // Shackle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, top + bw * 0.32, bw * 0.32, kPi, 2 * kPi);
    cairo_line_to(cr, cx + bw * 0.32, cy);
    setColor(cr, ink());
    cairo_move_to(cr, cx - bw * 0.32, cy);
    cairo_line_to(cr, cx - bw * 0.32, top + bw * 0.32);
    cairo_new_path(cr);
    cairo_arc(cr, cx, top + bw * 0.32, bw * 0.32, kPi, 2 * kPi);
    cairo_line_to(cr, cx + bw * 0.32, cy);
    // The left leg is a separate line that ends where the arc began, and the round caps of tube
    // hide the seam. Both legs stop at cy, below the body's upper edge: with h = 100 the body
    // starts at cy - 11, so 11 units of leg lie behind it.
    cairo_move_to(cr, cx - bw * 0.32, cy);
    cairo_line_to(cr, cx - bw * 0.32, top + bw * 0.32);
    tube(cr, bw * 0.14, hex(0xb8c0cc), lw);
    // Body.
    roundedRect(cr, cx - bw / 2, cy + h / 2 - bh - lw, bw, bh, bh * 0.2);
    fillShaded(cr, hex(0xf4b731), lw);
    // ky is the middle of the body. The keyhole is a disc slightly above it and a slot that widens
    // downwards, overlapping in one ink colour.
    const double ky = cy + h / 2 - bh / 2 - lw;
    ellipsePath(cr, cx, ky - bh * 0.08, bh * 0.12, bh * 0.12);
    setColor(cr, ink());
    cairo_fill(cr);
    cairo_move_to(cr, cx - bh * 0.06, ky - bh * 0.05);
    cairo_line_to(cr, cx + bh * 0.06, ky - bh * 0.05);
    cairo_line_to(cr, cx + bh * 0.09, ky + bh * 0.22);
    cairo_line_to(cr, cx - bh * 0.09, ky + bh * 0.22);
    cairo_close_path(cr);
    cairo_fill(cr);
    shine(cr, cx - bw * 0.26, cy + h / 2 - bh - lw + bh * 0.2, bw * 0.08, bh * 0.12, 0.6);
}

// Plants the pole's foot at (x, baseY) and lets the cloth hang to the right. The pole is drawn
// before the knob and the cloth so that they cover its upper part.
void flag(cairo_t* cr, double x, double baseY, double h, Rgb c, const std::string& s) {
    Saved saved(cr);
    const double lw = std::clamp(h / 50.0, 3.0, 5.0);
    const double top = baseY - h;
    cairo_move_to(cr, x, baseY);
    cairo_line_to(cr, x, top + h * 0.05);
    tube(cr, h * 0.04, hex(0x8b5a2b), lw);
    ellipsePath(cr, x, top + h * 0.04, h * 0.04, h * 0.04);
    fillShaded(cr, hex(0xffd23f), lw);
    const double fw = h * 0.72, fh = h * 0.42, fy = top + h * 0.1;
    // The cloth starts at the pole's right edge, half the pole width of 0.04 h from x. The far
    // side is cut in to 0.82 fw at mid height, so with h = 200 the corners are 144 from the pole
    // and the notch about 118.
    cairo_move_to(cr, x + h * 0.02, fy);
    cairo_curve_to(cr, x + fw * 0.35, fy - fh * 0.12, x + fw * 0.65, fy + fh * 0.12, x + fw,
                   fy + fh * 0.02);
    cairo_line_to(cr, x + fw * 0.82, fy + fh * 0.5);
    cairo_line_to(cr, x + fw, fy + fh * 1.0);
    cairo_curve_to(cr, x + fw * 0.65, fy + fh * 1.1, x + fw * 0.35, fy + fh * 0.88, x + h * 0.02,
                   fy + fh);
    cairo_close_path(cr);
    fillShaded(cr, c, lw);
    // The text is centred left of the cloth's middle to keep clear of the notch.
    if (!s.empty()) label(cr, s, x + fw * 0.44, fy + fh * 0.5, fh * 0.42);
}

// Puts the fingertip at (x, y) and turns the hand around that point. Shapes are given in units of
// size, so a length of 0.5 is half the size.
void hand(cairo_t* cr, double x, double y, double size, double angle) {
    Saved s(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, size, size);
    // Line widths are scaled along with the drawing, so the wanted width is divided by size first.
    // For size 88 that is 4 / 88, which comes out as 4 again.
    const double lw = std::clamp(size / 22.0, 2.5, 5.0) / size;
    const Rgb glove{1, 1, 1};
    // Index finger pointing up from the tip at (0, 0).
    roundedRect(cr, -0.09, 0, 0.18, 0.5, 0.09);
    fillShaded(cr, glove, lw);
    // Fist with the folded fingers.
    roundedRect(cr, -0.14, 0.34, 0.46, 0.42, 0.14);
    // The fist starts at 0.34 and the finger ends at 0.5, so painting the fist second hides the
    // finger's lower end.
    fillShaded(cr, glove, lw);
    setColor(cr, shade(glove, 0.7));
    cairo_set_line_width(cr, lw * 0.8);
    for (double fx : {0.09, 0.2}) {
        cairo_move_to(cr, fx, 0.4);
        cairo_line_to(cr, fx, 0.52);
    }
    cairo_stroke(cr);
    // Thumb.
    ellipsePath(cr, -0.14, 0.5, 0.1, 0.14);
    fillShaded(cr, glove, lw);
    // Cuff.
    roundedRect(cr, -0.12, 0.74, 0.42, 0.14, 0.05);
    fillShaded(cr, hex(0xff7043), lw);
    // Tap rings around the fingertip.
    cairo_set_line_width(cr, lw * 0.9);
    setColor(cr, hex(0xffd23f));
    for (int i = 0; i < 3; ++i) {
        // Three short strokes fan out straight up and about 34 degrees to either side, from 0.14
        // to 0.26 away from a point just above the fingertip.
        double a = -kPi / 2 + (i - 1) * 0.6;
        cairo_move_to(cr, std::cos(a) * 0.14, std::sin(a) * 0.14 - 0.02);
        cairo_line_to(cr, std::cos(a) * 0.26, std::sin(a) * 0.26 - 0.02);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Draws a curved arrow whose tip is exactly (x2, y2). bend shifts the control point sideways from
// the middle of the line; for an arrow pointing right, a positive bend goes down. Zero gives a
// straight shaft.
void arrow(cairo_t* cr, double x1, double y1, double x2, double y2, Rgb c, double width,
           double bend) {
    Saved s(cr);
    const double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
    // Shorter arrows draw nothing, since the direction below divides by the length.
    if (len < 1) return;
    const double nx = -dy / len, ny = dx / len;
    const double mx = (x1 + x2) / 2 + nx * bend, my = (y1 + y2) / 2 + ny * bend;
    // Direction at the end of the quadratic curve.
    double ex = x2 - mx, ey = y2 - my;
    // The control point lies over the middle of the line, so this distance is at least half the
    // length and can't be zero here.
    const double el = std::hypot(ex, ey);
    ex /= el;
    ey /= el;
    const double head = width * 2.2;
    // The shaft stops short of the tip, otherwise its round cap would stick out past the point.
    // With width 10 the head measure is 22 and the shaft ends 19.8 before the tip.
    const double bx = x2 - ex * head * 0.9, by = y2 - ey * head * 0.9;
    cairo_move_to(cr, x1, y1);
    // Cairo has just cubic curves, so the quadratic control point is turned into two points two
    // thirds of the way towards it. From 0 to 60 with control 30 they are 20 and 40.
    cairo_curve_to(cr, x1 + (mx - x1) * 2 / 3, y1 + (my - y1) * 2 / 3, bx + (mx - bx) * 2 / 3,
                   by + (my - by) * 2 / 3, bx, by);
    const double lw = std::clamp(width / 3.0, 2.0, 5.0);
    tube(cr, width, c, lw);
    cairo_move_to(cr, x2, y2);
    cairo_line_to(cr, bx - ey * head * 0.75, by + ex * head * 0.75);
    cairo_line_to(cr, bx + ey * head * 0.75, by - ex * head * 0.75);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillFlat(cr, c, lw);
}

// Draws n trailing lines on the side opposite to dir, so dir = 1 puts them to the left of x. They
// sit in the middle of equal slots: h = 100 and n = 4 gives 37.5 and 12.5 above and below y.
void speedLines(cairo_t* cr, double x, double y, double h, int n, int dir) {
    Saved s(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, ink(), 0.6);
    cairo_set_line_width(cr, std::max(2.0, h / 18));
    for (int i = 0; i < n; ++i) {
        double yy = y - h / 2 + h * (i + 0.5) / n;
        // The remainder cycles through 0, 1 and 2, so lengths repeat as 0.35, 0.6 and 0.85 of h.
        double len = h * (0.35 + 0.25 * ((i * 7) % 3));
        cairo_move_to(cr, x - dir * h * 0.1, yy);
        cairo_line_to(cr, x - dir * (h * 0.1 + len), yy);
    }
    cairo_stroke(cr);
}

}  // namespace mediagen::draw
