/*
 * Draws cartoon dragons, eggs, nests, scenery and interface pieces as vector shapes on a cairo
 * context that the caller owns. The path helpers only append to the context's current path; the
 * fill helpers and tube then paint that path and clear it, so each shape is built right before it
 * is painted. Figures paint from back to front, because later shapes cover earlier ones. They run
 * under a Saved guard, which undoes colour, transform, clip and line settings on return but not
 * the current path, since cairo keeps the path outside its saved state. Random placement comes
 * from generators seeded inside the drawing functions, so no random state is carried from one call
 * to the next.
 */
#include "Draw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <vector>

namespace mediagen::draw {

namespace {

// Ties cairo_save and cairo_restore to a scope, so functions with early returns, such as eye, egg
// and arrow, still hand the context back with the caller's settings. Guards nest like the scopes
// they live in, which matches cairo's stack of saved states.
struct Saved {
    explicit Saved(cairo_t* c) : cr(c) { cairo_save(cr); }
    ~Saved() { cairo_restore(cr); }
    // A copied guard would call cairo_restore a second time for a single save, and an unmatched
    // restore puts the whole context into an error state.
    Saved(const Saved&) = delete;
    Saved& operator=(const Saved&) = delete;
    // Borrowed from the caller; the guard must not outlive it.
    cairo_t* cr;
};

// Exact zero in all three channels stands for "no colour given": bush, tree, rock, panel and
// smokePuff then put in their own default. Pure black therefore can't be requested from them,
// while a near black such as 0x010101 passes through.
bool isZero(Rgb c) {
    return c.r == 0 && c.g == 0 && c.b == 0;
}

// Splits at newlines. An empty row in the middle is kept, so "a\n\nb" gives three rows, while a
// newline at the very end adds none, so "a\n" gives one.
std::vector<std::string> lines(const std::string& s) {
    std::vector<std::string> out;
    std::string line;
    std::istringstream in(s);
    while (std::getline(in, line)) out.push_back(line);
    // At least one row is guaranteed, because text and title compute rows.size() - 1 on an
    // unsigned size, which would wrap to a huge number for an empty list.
    if (out.empty()) out.emplace_back();
    return out;
}

// Strokes the current path in ink without clearing it.
void inkStroke(cairo_t* cr, double width) {
    // Zero or a negative width means no border. The path stays in place in this case too, so the
    // callers clear it themselves whichever way this goes.
    if (width <= 0) return;
    setColor(cr, ink());
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
}

}  // namespace

// ---- colours -----------------------------------------------------------------------

Rgb hex(std::uint32_t rgb) {
    // Takes 0xRRGGBB and scales each byte to 0..1; bits above the lowest 24 are masked off. For
    // example 0x2b1a12 gives 43/255, 26/255 and 18/255, about 0.17, 0.10 and 0.07.
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

// Factors up to 1 multiply the channels, larger ones blend towards white by the part above 1. A
// channel of 0.5 becomes 0.4 at 0.8 and 0.61 at 1.22. Multiplying for the bright side too would
// leave dark or saturated colours almost unchanged and push others past 1.
Rgb shade(Rgb c, double f) {
    if (f <= 1.0) return {c.r * f, c.g * f, c.b * f};
    // From a factor of 2 upwards the result is plain white; without the limit the blend would
    // overshoot 1.
    double t = std::min(1.0, f - 1.0);
    return mix(c, Rgb{1, 1, 1}, t);
}

// Linear blend per channel: t = 0 gives a and t = 1 gives b. t is not limited here, so a caller
// that may go outside 0..1 has to clamp it first, as shade does.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Replaces the context's whole source, so a gradient that was set before is gone after this call.
void setColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// The one place that defines the border colour, shared by outlines, pupils, mouths and glyph
// borders; changing it recolours them together.
Rgb ink() {
    return hex(0x2b1a12);
}

// Advances the state and returns it. A state of zero maps to itself, so a generator that starts at
// zero would return nothing but zeros. The shift amounts define the sequence: changing one moves
// all the randomly placed straw, berries, hills and grass.
std::uint32_t Rng::next() {
    // xorshift32: tiny and the same on every platform.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// The top 24 bits are divided by 16777216, which is 2 to the 24th, so the result runs from 0 to
// 16777215/16777216 and stays below 1.
double Rng::uniform() {
    return (next() >> 8) / 16777216.0;
}

// Uses up one number of the sequence per call. Adding, removing or reordering calls on a generator
// therefore shifts every value drawn from it afterwards, and with it the rest of the picture.
double Rng::range(double lo, double hi) {
    return lo + (hi - lo) * uniform();
}

const char* kinName(Kin k) {
    switch (k) {
        case Kin::Red:
            return "Red";
        case Kin::Blue:
            return "Blue";
        case Kin::Green:
            return "Green";
        case Kin::Brown:
            return "Brown";
        case Kin::Black:
            return "Black";
    }
    // Reached only if k holds a value outside the enumerators handled above, for instance after a
    // cast from an integer; the result is then the same as for Red.
    return "Red";
}

// The six colours fill the members of Palette by position, so their order has to follow its
// declaration in each case. Both dragon, for the whole figure, and wing, for a single wing, look
// their colours up here.
Palette palette(Kin k) {
    switch (k) {
        case Kin::Red:
            return {hex(0xe8432e), hex(0xffd27a), hex(0xff8a5c),
                    hex(0xfff1c9), hex(0xff9a7a), hex(0x3a1a10)};
        case Kin::Blue:
            return {hex(0x3d8fe8), hex(0xbfeaff), hex(0x7fd0ff),
                    hex(0xfff1c9), hex(0x9fd6ff), hex(0x10203a)};
        case Kin::Green:
            return {hex(0x4fbf3a), hex(0xeaf59a), hex(0x9be35a),
                    hex(0xfff1c9), hex(0xb6ec7a), hex(0x16300e)};
        case Kin::Brown:
            return {hex(0xa8683a), hex(0xf2d29a), hex(0xd79a5e),
                    hex(0xfff1c9), hex(0xd9a06c), hex(0x2e1a0c)};
        case Kin::Black:
            return {hex(0x3e3a5a), hex(0xa89cd8), hex(0x6d62a0),
                    hex(0xe6dcff), hex(0x7a70b0), hex(0xffd23a)};
    }
    // A value outside the enumerators falls back to Red. The recursion ends after one step because
    // the Red case returns directly.
    return palette(Kin::Red);
}

// ---- paths and fills ---------------------------------------------------------------

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A corner radius larger than half the shorter side would make the corner arcs overlap. A box
    // of 100 by 40 asked for radius 30 gets 20, which rounds its short ends completely. pillButton
    // leans on this by passing a radius slightly too large for its boxes.
    r = std::min({r, w / 2, h / 2});
    // Starts a fresh subpath; otherwise cairo would draw a line from the previous current point to
    // the first corner.
    cairo_new_sub_path(cr);
    // Four quarter arcs run clockwise on screen from the top right corner. The straight sides
    // aren't drawn explicitly: cairo joins each arc to the end of the previous one with a line.
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

// Adds a unit circle under a temporary stretch. The path keeps its points in device space, so the
// shape survives the restore, and because the stretch is gone before anything is stroked, borders
// keep an even width around the ellipse.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Scaling by zero would make the transform impossible to invert and put the context in an
    // error state, so an ellipse without area adds nothing to the path.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Lets several ellipses be gathered in one path and filled together, without lines connecting
    // them.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Four curves, starting at the bottom and going up the right side, over the top and down the left.
// With h = 100 around cy = 0 the top is at -50, the widest line at 12 and the bottom at 50, so the
// upper part is 62 tall and the lower one 38, which gives the pointed end at the top.
void eggPath(cairo_t* cr, double cx, double cy, double w, double h) {
    const double rx = w / 2, top = cy - h / 2, bottom = cy + h / 2;
    const double belly = cy + h * 0.12;  // widest point lies below the middle
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, bottom);
    cairo_curve_to(cr, cx + rx * 0.56, bottom, cx + rx, belly + h * 0.22, cx + rx, belly);
    cairo_curve_to(cr, cx + rx, belly - h * 0.38, cx + rx * 0.52, top, cx, top);
    cairo_curve_to(cr, cx - rx * 0.52, top, cx - rx, belly - h * 0.38, cx - rx, belly);
    cairo_curve_to(cr, cx - rx, belly + h * 0.22, cx - rx * 0.56, bottom, cx, bottom);
    cairo_close_path(cr);
}

// Paints the current path with a gradient from upper left to lower right, adds an ink border of
// the given width and clears the path. The stops are the colour blended 22% towards white, the
// colour itself at 45% of the way, and the colour at 80% brightness.
void fillShaded(cairo_t* cr, Rgb c, double outline) {
    double x1, y1, x2, y2;
    // Measures the path that is about to be filled, so the gradient stretches over the shape
    // whatever its size or position. It has to run while the path is still there.
    cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    // The axis leans sideways by 35% of the width while it covers the full height, so the light
    // seems to come from the upper left.
    cairo_pattern_t* g = cairo_pattern_create_linear(x1, y1, x1 + (x2 - x1) * 0.35, y2);
    Rgb light = shade(c, 1.22), dark = shade(c, 0.8);
    cairo_pattern_add_color_stop_rgb(g, 0.0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(g, 0.45, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(g, 1.0, dark.r, dark.g, dark.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // Drops only the reference held here; cairo_set_source made the context take its own, so the
    // source stays valid.
    cairo_pattern_destroy(g);
    inkStroke(cr, outline);
    // inkStroke leaves the path behind. Without this the next shape would be added to the old one
    // and both would be painted again.
    cairo_new_path(cr);
}

// Same contract as fillShaded: it uses the current path and leaves none behind. Serves small or
// pale parts that need no gradient; an outline of 0 paints without a border, as the inner layers
// of flame do.
void fillFlat(cairo_t* cr, Rgb c, double outline) {
    setColor(cr, c);
    cairo_fill_preserve(cr);
    inkStroke(cr, outline);
    cairo_new_path(cr);
}

// Turns an open path into an outlined pipe by stroking it twice: first wide in ink, then narrower
// in colour, which leaves `outline` of ink on both sides. A width of 10 with an outline of 3 is
// stroked at 16 and then at 10. Because the caps are round, the ends get their border too.
void tube(cairo_t* cr, double width, Rgb c, double outline) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, ink());
    cairo_set_line_width(cr, width + 2 * outline);
    // The path has to survive the ink pass for the colour pass; the second stroke then clears it.
    cairo_stroke_preserve(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Adds a translucent white highlight. It fills the whole current path, so a shape the caller has
// left unfinished would turn white along with the ellipse.
void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    Saved s(cr);
    ellipsePath(cr, cx, cy, rx, ry);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

// ---- text --------------------------------------------------------------------------

namespace {

// Measuring and drawing both choose their font here, so the widths from textWidth match what text
// and title paint. The face is looked up by name, and a system without it gets a substitute with
// other widths.
void selectFont(cairo_t* cr, double size) {
    cairo_select_font_face(cr, "Comic Neue", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}

}  // namespace

// Returns the width of the longest row. It sums the advances, so spaces at the ends of a row
// count, while the outline that text adds around the letters does not.
double textWidth(cairo_t* cr, const std::string& s, double size) {
    Saved saved(cr);
    selectFont(cr, size);
    double widest = 0;
    for (const auto& line : lines(s)) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, line.c_str(), &e);
        widest = std::max(widest, e.x_advance);
    }
    return widest;
}

// y is the middle of the whole block, and x is its left edge, centre or right edge depending on
// align. With size 20 and two rows the line height is 21.6, so the baselines lie at y - 10.8 + 7 =
// y - 3.8 and at y + 17.8. Each row is aligned by its own width.
void text(cairo_t* cr, const std::string& s, double x, double y, double size, Rgb fill, Align align,
          double outline, Rgb outlineColor) {
    Saved saved(cr);
    selectFont(cr, size);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    const auto rows = lines(s);
    const double lineHeight = size * 1.08;
    // Centre on the cap height: capitals fill about 0.7 of the size above the baseline.
    double baseline = y - lineHeight * (rows.size() - 1) / 2.0 + size * 0.35;
    for (const auto& row : rows) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, row.c_str(), &e);
        double left = x;
        if (align == Align::Center) left = x - e.x_advance / 2;
        if (align == Align::Right) left = x - e.x_advance;
        cairo_new_path(cr);
        cairo_move_to(cr, left, baseline);
        // The letters are added as a path instead of being shown directly, since only a path can
        // be stroked for the border and then filled.
        cairo_text_path(cr, row.c_str());
        if (outline > 0) {
            setColor(cr, outlineColor);
            // The stroke is centred on the edge of the letters, so half of it falls inside and is
            // covered by the fill below. Doubling the width leaves `outline` visible outside.
            cairo_set_line_width(cr, outline * 2);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
        }
        setColor(cr, fill);
        cairo_fill(cr);
        baseline += lineHeight;
    }
}

// Text with an ink border of an eighth of its size, but at least 2: size 40 gets 5, and size 12
// gets 2 instead of 1.5. This keeps small captions readable on busy backgrounds.
void label(cairo_t* cr, const std::string& s, double x, double y, double size, Rgb fill,
           Align align) {
    text(cr, s, x, y, size, fill, align, std::max(2.0, size / 8), ink());
}

// Draws each row centred on cx in three layers: an offset translucent shadow, a thick ink border
// and a gradient fill. The order matters, since each layer covers the inner part of the one
// before. Rows are set closer than in text, with a line height equal to the size.
void title(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb top,
           Rgb bottom) {
    Saved saved(cr);
    selectFont(cr, size);
    const auto rows = lines(s);
    const double lineHeight = size * 1.0;
    double baseline = cy - lineHeight * (rows.size() - 1) / 2.0 + size * 0.35;
    for (const auto& row : rows) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, row.c_str(), &e);
        const double left = cx - e.x_advance / 2;
        // Shadow, border, gradient fill.
        cairo_new_path(cr);
        cairo_move_to(cr, left + size * 0.05, baseline + size * 0.07);
        cairo_text_path(cr, row.c_str());
        cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
        // The shadow is stroked wider than the border (0.2 against 0.16 of the size), so besides
        // being shifted it also shows as a rim around the letters.
        cairo_set_line_width(cr, size * 0.2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, left, baseline);
        cairo_text_path(cr, row.c_str());
        setColor(cr, ink());
        cairo_set_line_width(cr, size * 0.16);
        cairo_stroke_preserve(cr);
        // The gradient is rebuilt for each row around its own baseline, from 0.75 of the size
        // above it to just below, so all rows run through the full range from top to bottom colour
        // instead of sharing one range.
        cairo_pattern_t* g =
            cairo_pattern_create_linear(0, baseline - size * 0.75, 0, baseline + size * 0.05);
        cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
        cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        baseline += lineHeight;
    }
}

// ---- dragons -----------------------------------------------------------------------

void eye(cairo_t* cr, double cx, double cy, double h, Eyes e, double lookX, double lookY,
         Rgb iris) {
    Saved s(cr);
    // Line widths, pupil and highlights all derive from the eye height h, so the eye works in
    // pixels as well as in the dragon's own units, where h is a small fraction of 1.
    const double lw = h * 0.11;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // These two moods have no eyeball or pupil: one thick curve is the whole eye, and the function
    // returns early. y grows downwards, so dir = 1 makes the curve sag and dir = -1 makes it arch.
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
    // A surprised pupil is small, which leaves a lot of white around it; the others fill 72% of
    // the half width.
    double pr = e == Eyes::Surprised ? rx * 0.45 : rx * 0.72;
    // The gaze moves the pupil within the room left between it and the rim, so look values are
    // meant to lie in -1..1. With h = 10, rx is 4 and pr 2.88; lookX = 1 then shifts it by 0.9,
    // plus 0.32 from the constant term that sets even a straight gaze slightly right and low.
    double px = cx + lookX * (rx - pr) * 0.8 + rx * 0.08;
    double py = cy + lookY * (ry - pr) * 0.6 + ry * 0.08;
    ellipsePath(cr, px, py, pr, pr * 1.12);
    setColor(cr, iris);
    cairo_fill(cr);
    // A large glint at the upper right and a small one at the lower left. Both are placed relative
    // to the pupil, so they follow the gaze and shrink with a surprised eye.
    shine(cr, px + pr * 0.32, py - pr * 0.4, pr * 0.32, pr * 0.34, 0.95);
    shine(cr, px - pr * 0.35, py + pr * 0.42, pr * 0.14, pr * 0.14, 0.8);
    // The lower edge of the brow slopes from just above the eye on the left to a quarter of ry
    // above its centre on the right, the side the dragon faces. It is drawn last because it has to
    // cover the white and the pupil.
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

// (x, y) is the shoulder, and the wing reaches about `size` away from it, to the right for side 1
// and to the left for side -1. A positive angle, in radians, raises the tip.
void wing(cairo_t* cr, double x, double y, double size, double angle, int side, Kin kin,
          double outline) {
    Saved s(cr);
    const Palette p = palette(kin);
    cairo_translate(cr, x, y);
    // The mirroring is applied outside the rotation, so a positive angle raises the tip on both
    // sides. With the two calls swapped, the left wing would turn the other way. side must not be
    // 0, which would flatten the transform.
    cairo_scale(cr, side, 1);
    cairo_rotate(cr, -angle);
    const double u = size;
    // A negative outline means "choose by size": a size of 54 gives 3, limited to 2..5. These
    // limits are in pixels, so callers that draw in dragon units, where the figure is one unit
    // tall, have to pass their own width.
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
    // The bones end at the same fractions of the size, 0.86, 0.56 and 0.28, where the lower edge
    // of the wing has its points. If the scallops move, these have to move too.
    for (double fx : {0.86, 0.56, 0.28}) {
        cairo_move_to(cr, u * 0.12, -u * 0.06);
        cairo_line_to(cr, u * fx, u * 0.1);
    }
    cairo_stroke(cr);
    // Retraces the first curve of the membrane with identical control points to give the wing a
    // thick arm in the body colour; the two curves must be changed together.
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, u * 0.25, -u * 0.35, u * 0.65, -u * 0.42, u * 0.98, -u * 0.3);
    setColor(cr, p.body);
    cairo_set_line_width(cr, lw * 1.4);
    cairo_stroke(cr);
}

// Frames repeat after three: frame 4 looks like frame 1. The frame must not be negative, because
// the remainder would then be negative as well and index in front of the table.
void flapWing(cairo_t* cr, int frame, int side, Kin kin) {
    constexpr double kAngles[3] = {0.15, 0.75, -0.35};  // rest, up, down
    // The shoulder sits 8 units from the edge opposite to where the wing points, so the wing
    // spreads across its frame instead of out of it.
    const double x = side > 0 ? 8 : kFlapWingW - 8;
    wing(cr, x, kFlapWingH * 0.62, kFlapWingW * 0.9, kAngles[frame % 3], side, kin);
}

// Uses fixed coordinates, about 4 to 36 across and 4 to 40 down, so position and scale have to
// come from the caller's transform.
void blueEarFin(cairo_t* cr) {
    Saved s(cr);
    const Palette p = palette(Kin::Blue);
    cairo_move_to(cr, 10, 40);
    cairo_curve_to(cr, 4, 22, 12, 6, 30, 4);
    cairo_curve_to(cr, 26, 16, 30, 30, 36, 40);
    cairo_close_path(cr);
    fillShaded(cr, p.spot, 3.5);
}

// A hot core that fades outwards, with six embers at steps of 60 degrees on a circle of radius
// ringR. r should be larger than 2, the inner radius of the gradient.
void mouthGlow(cairo_t* cr, double cx, double cy, double r, double ringR, double emberR) {
    Saved s(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 2, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.97, 0.7, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 0.6, 0.15, 0.85);
    // Full transparency at radius r, the same radius as the circle filled below, so the glow has
    // no visible rim.
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.3, 0.05, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (int k = 0; k < 6; ++k) {
        const double a = k * kPi / 3;
        ember(cr, cx + std::cos(a) * ringR, cy + std::sin(a) * ringR, emberR, hex(0xF9D34A));
    }
}

// A soft dark ellipse in the middle of a kShadowW by kShadowH frame. The round gradient with
// radius 62 is flattened to 26%, which makes the shadow 124 wide and about 32 tall.
void groundShadow(cairo_t* cr) {
    Saved s(cr);
    constexpr double cx = kShadowW / 2.0, cy = kShadowH / 2.0;
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 4, cx, cy, 62);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.1, 0.08, 0.05, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.08, 0.05, 0.0);
    // Moving to the centre, scaling and moving back flattens the shadow around its own centre;
    // scaling alone would pull it up towards y = 0.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, 0.26);
    cairo_translate(cr, -cx, -cy);
    // cairo fixes a pattern to the transform in force when it is set as the source. Setting it
    // before the scale would leave the gradient round inside a flat ellipse.
    cairo_set_source(cr, g);
    // The disc is slightly larger than the gradient's radius of 62, where the alpha has already
    // reached 0, so its edge can't be seen.
    cairo_arc(cr, cx, cy, 64, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

namespace {

// Everything below draws in dragon units: the standing figure spans y -0.5..0.5, facing +x.
struct DragonCtx {
    cairo_t* cr;
    // Looked up once in dragon from the same kin as below; the two have to agree.
    Palette p;
    double lw;  // outline in dragon units
    // Needed beside the palette because wing looks its colours up itself and the iris colour
    // depends on the kin.
    Kin kin;
};

// Two horns that curve backwards from the top of the head; the second stands half a head radius
// further forward and slightly lower. Their roots reach into the head, so they have to be drawn
// before the skull or face that covers them.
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

// Draws the head around (hx, hy) with skull radius r, facing +x; all offsets are multiples of r,
// so standing and sleeping dragons can use different sizes. Horns and frill come first because the
// skull hides their roots, and the face follows on top.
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
    // Skull and snout overlap within one path. The winding rule fills the overlap; the even-odd
    // rule would leave a hole there.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    {
        // Outline the union: stroke both wide, then fill both.
        cairo_path_t* path = cairo_copy_path(cr);
        setColor(cr, ink());
        // Twice the line width, since the fill that follows covers the inner half. The fill also
        // hides the pieces of stroke where the two ellipses cross, so only the outer silhouette
        // keeps a border.
        cairo_set_line_width(cr, d.lw * 2);
        cairo_stroke(cr);
        // The stroke has cleared the path, so the copy taken before it is put back for the fill.
        cairo_append_path(cr, path);
        double x1, y1, x2, y2;
        cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
        cairo_pattern_t* g = cairo_pattern_create_linear(x1, y1, x1 + (x2 - x1) * 0.3, y2);
        Rgb light = shade(d.p.body, 1.2), dark = shade(d.p.body, 0.82);
        cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
        cairo_pattern_add_color_stop_rgb(g, 0.5, d.p.body.r, d.p.body.g, d.p.body.b);
        cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // The copy made by cairo_copy_path belongs to this function and has to be freed here.
        cairo_path_destroy(path);
    }
    // Lighter muzzle.
    ellipsePath(cr, hx + r * 0.86, hy + r * 0.44, r * 0.4, r * 0.28);
    // At 55% opacity the body colour shows through, so the muzzle looks like a tint rather than a
    // separate part.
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
    // The left corner of the mouth. All mouth shapes extend from here towards +x, under the snout.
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
            // The opened mouths share one shape and differ only in depth. With r = 0.2 the lower
            // control point lies 0.2 * 0.16 * 1.6 = 0.051 below the anchor for a grin and 0.083
            // for the other two.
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
            if (look.mouth == Mouth::Fire && look.breath > 0) {
                cairo_save(cr);
                cairo_translate(cr, mx + r * 0.85, my);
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
    // Has to come after the far eye because the two overlap: the far one reaches hx + 0.23 r,
    // while this one begins at about hx + 0.19 r.
    eye(cr, hx + r * 0.5, hy - r * 0.05, r * 0.78, look.eyes, look.lookX, look.lookY, iris);
}

// Draws one leg from the hip at (x, top) down to the ground line at bottom. forward shifts only
// the foot, by 0.08 units at 1, so the leg swings from the hip. Far legs use the body colour at
// 78% brightness to set them apart from the near ones.
void dragonLeg(const DragonCtx& d, double x, double top, double bottom, double forward, bool far) {
    cairo_t* cr = d.cr;
    const Rgb c = far ? shade(d.p.body, 0.78) : d.p.body;
    const double fx = x + forward * 0.08;
    // A soft capsule leg and a round foot with three pale toes.
    cairo_move_to(cr, x, top);
    // Stops 0.06 above the ground line because the round cap of the 0.12 wide tube adds 0.06
    // again, so the coloured leg ends right on the line.
    cairo_line_to(cr, fx, bottom - 0.06);
    tube(cr, 0.12, c, d.lw);
    ellipsePath(cr, fx + 0.025, bottom - 0.04, 0.085, 0.045);
    fillShaded(cr, c, d.lw);
    setColor(cr, d.p.horn);
    // The three toes are collected in one path, from 0.085 back to 0.015 in front of the ankle,
    // and painted with a single fill.
    for (int i = 0; i < 3; ++i)
        ellipsePath(cr, fx + 0.085 - i * 0.035, bottom - 0.03, 0.014, 0.012);
    cairo_fill(cr);
}

void dragonTail(const DragonCtx& d, double sx, double sy, double wag) {
    cairo_t* cr = d.cr;
    const double ex = sx - 0.3, ey = sy - 0.16 + wag * 0.1;
    // Begins a little inside the body; the body is painted later and hides the joint.
    cairo_move_to(cr, sx + 0.05, sy - 0.02);
    cairo_curve_to(cr, sx - 0.1, sy + 0.14, ex + 0.02, sy + 0.1, ex, ey);
    tube(cr, 0.09, d.p.body, d.lw);
    // Spade tip.
    cairo_save(cr);
    // Makes the end of the tail the origin, so the spade turns around the point where it is
    // attached.
    cairo_translate(cr, ex, ey);
    cairo_rotate(cr, -0.6 + wag * 0.3);
    cairo_move_to(cr, 0, 0.04);
    cairo_curve_to(cr, -0.08, 0.0, -0.08, -0.08, 0, -0.14);
    cairo_curve_to(cr, 0.08, -0.08, 0.08, 0.0, 0, 0.04);
    cairo_close_path(cr);
    fillShaded(cr, d.p.wing, d.lw);
    cairo_restore(cr);
}

// Puts three triangles on the rim of a body ellipse, which must be the one just painted. The
// angles are about 207, 238 and 268 degrees; with y pointing down that is the upper left quarter,
// the dragon's back.
void dragonSpikes(const DragonCtx& d, double cx, double cy, double rx, double ry) {
    cairo_t* cr = d.cr;
    for (int i = 0; i < 3; ++i) {
        double a = kPi * (1.15 + i * 0.17);
        double px = cx + std::cos(a) * rx, py = cy + std::sin(a) * ry;
        double nx = std::cos(a), ny = std::sin(a);
        // (nx, ny) points outwards and (-ny, nx) runs along the rim, so each triangle gets a base
        // of 0.1 centred on the ellipse and a tip 0.09 outside it.
        cairo_move_to(cr, px - ny * 0.05, py + nx * 0.05);
        cairo_line_to(cr, px + nx * 0.09, py + ny * 0.09);
        cairo_line_to(cr, px + ny * 0.05, py - nx * 0.05);
        cairo_close_path(cr);
        fillShaded(cr, d.p.wing, d.lw * 0.8);
    }
}

// Paints the pale belly and its stripes without a border. Both may cover the body's outline, which
// is why dragonStanding strokes that outline again afterwards.
void bellyStripes(const DragonCtx& d, double cx, double cy, double rx, double ry) {
    cairo_t* cr = d.cr;
    ellipsePath(cr, cx, cy, rx, ry);
    setColor(cr, d.p.belly);
    // The same ellipse is needed once more as the clip, so this fill must not clear it.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    setColor(cr, shade(d.p.belly, 0.82));
    cairo_set_line_width(cr, d.lw * 0.6);
    // Five stripes spaced 0.35 ry apart, the outermost 0.7 ry from the centre. They are drawn
    // across the full width of the belly, and the clip trims them to its round edge.
    for (int i = -2; i <= 2; ++i) {
        double y = cy + i * ry * 0.35;
        cairo_move_to(cr, cx - rx, y + 0.02);
        cairo_curve_to(cr, cx - rx * 0.3, y + 0.05, cx + rx * 0.3, y + 0.05, cx + rx, y + 0.02);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Builds the standing, sitting and flying figure strictly from far to near: far wing, tail, far
// legs, body, near legs, folded wing, arm, head, near wing. The order is all that creates depth
// here, so a new part has to go in at its proper layer.
void dragonStanding(const DragonCtx& d, const DragonLook& look) {
    cairo_t* cr = d.cr;
    const bool flying = look.pose == Pose::Fly;
    // legs scales the leg length and is limited to 0..1.2, so odd input can't turn the legs upside
    // down or stretch them far.
    const double legLen = 0.17 * std::clamp(look.legs, 0.0, 1.2);
    // Shorter legs lower the body by 60% of the length they lose. With legs = 1 the body is at
    // 0.17 and the feet at 0.17 + 0.16 + 0.17 = 0.5. With 0.45, as for sitting, the leg is 0.0765
    // long, the body at 0.226 and the feet at 0.463.
    const double bodyY = flying ? 0.12 : 0.17 + (0.17 - legLen) * 0.6;
    const double bottom = bodyY + 0.16 + legLen;
    const double bodyRx = 0.3, bodyRy = 0.25;
    // Far wing behind everything.
    double wingAngle = 0.0;
    // These three settings share the large wing and differ only in its angle, in radians. Folded
    // draws a small wing further down instead, and any other value draws none.
    bool bigWings =
        look.wings == Wings::Up || look.wings == Wings::Mid || look.wings == Wings::Down;
    if (look.wings == Wings::Up) wingAngle = 0.9;
    if (look.wings == Wings::Mid) wingAngle = 0.25;
    if (look.wings == Wings::Down) wingAngle = -0.45;
    // Turned 0.15 further up than the near wing so that it stays visible behind it. Both wings use
    // side -1 because they spread towards the back of a dragon that faces +x, and both are given
    // d.lw because wing's own default is meant for pixels.
    if (bigWings) wing(cr, -0.02, bodyY - 0.14, 0.5, wingAngle + 0.15, -1, d.kin, d.lw);
    dragonTail(d, -0.22, bodyY + 0.12, look.tailWag);
    // Far legs.
    dragonLeg(d, 0.16, bodyY + 0.1, bottom - 0.01, -look.walk, true);
    // Diagonal legs swing together: the far rear leg follows walk like the near front one, while
    // the far front and near rear legs get the opposite sign. The hind legs move only 60% as far.
    dragonLeg(d, -0.14, bodyY + 0.1, bottom - 0.01, look.walk * 0.6, true);
    // Body.
    ellipsePath(cr, -0.03, bodyY, bodyRx, bodyRy);
    fillShaded(cr, d.p.body, d.lw);
    dragonSpikes(d, -0.03, bodyY, bodyRx, bodyRy);
    bellyStripes(d, 0.08, bodyY + 0.04, 0.16, 0.18);
    // Spikes and belly have painted over the inner half of the body's border, so it is drawn once
    // more on top of them.
    ellipsePath(cr, -0.03, bodyY, bodyRx, bodyRy);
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
    // The near wing comes last so that it passes in front of body and head.
    if (bigWings) wing(cr, -0.1, bodyY - 0.12, 0.52, wingAngle, -1, d.kin, d.lw);
}

// A pose with its own fixed geometry, in which the belly rests at about y = 0.3. Only the head
// reads from look; leg length, walk, wings and tail wag have no effect here.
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
    // The expression is passed on as it is. This pose doesn't close the eyes itself, so the caller
    // has to choose them in look.
    dragonHead(d, 0.3, 0.08, 0.18, sleepy);
    // Tail tip curled in front of the paws.
    cairo_move_to(cr, -0.45, 0.27);
    cairo_curve_to(cr, -0.2, 0.34, 0.0, 0.34, 0.08, 0.28);
    // The front piece of the tail is separate from the one at the start: that one lies behind the
    // body, this one in front of the paws, and so has to be drawn last.
    tube(cr, 0.06, d.p.body, d.lw);
}

// A curled-up dragon: a disc of radius 0.38 around y = 0.1, so it spans -0.28 to 0.48. From look
// it takes only the eyes; there is no mouth, and the gaze is fixed forward.
void dragonBall(const DragonCtx& d, const DragonLook& look) {
    cairo_t* cr = d.cr;
    const double r = 0.38;
    ellipsePath(cr, 0, 0.1, r, r);
    fillShaded(cr, d.p.body, d.lw);
    // Belly spiral shows the curl.
    cairo_save(cr);
    ellipsePath(cr, 0, 0.1, r, r);
    // Keeps the thick spiral line inside the ball; the clip ends with the restore below.
    cairo_clip(cr);
    cairo_move_to(cr, 0.05, 0.1);
    // Forty short lines approximate a spiral. Each step turns 0.3 radians and adds 0.008 to the
    // radius, so it ends after 12 radians, a little less than two turns, at a radius of 0.32.
    for (int i = 1; i <= 40; ++i) {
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
    // Comes before the face for the same reason as in dragonHead: the face covers the roots of the
    // horns.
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

// Sets up the transform that maps dragon units, one unit tall, centred on the origin and facing
// +x, to a figure of `size` pixels around (cx, cy), and then hands over to the drawing of the
// pose. tilt turns the figure around its centre.
void dragon(cairo_t* cr, double cx, double cy, double size, Kin kin, const DragonLook& look) {
    Saved s(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, look.tilt);
    // Squash about the feet so a crouch keeps them on the ground.
    cairo_translate(cr, 0, size * 0.5);
    // With size 100 and squashY 0.8 the feet stay at +50 while the top moves from -50 to -30.
    // facing is multiplied in, so -1 mirrors the dragon. None of the three factors may be 0, since
    // the transform could not be inverted then.
    cairo_scale(cr, look.squashX * look.facing, look.squashY);
    cairo_translate(cr, 0, -size * 0.5);
    cairo_scale(cr, size, size);
    const double lwPx = std::clamp(size / 30.0, 2.2, 6.0);
    // The border is chosen in pixels and divided by size because the context is already scaled: at
    // size 90 it is 3 pixels, or 0.033 units. The limits keep it from getting too thin on small
    // sprites or heavy on large ones.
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
            // Sitting is the standing figure on short legs. Any leg length in look is overridden,
            // on a copy because look itself is const.
            sit.legs = 0.45;
            dragonStanding(d, sit);
            break;
        }
        case Pose::Stand:
        case Pose::Fly:
            // dragonStanding reads the pose itself and raises the body when flying.
            dragonStanding(d, look);
            break;
    }
}

// ---- eggs and nests ----------------------------------------------------------------

namespace {

// Shell colours are a table of their own beside palette, so a change to a dragon's body colour
// leaves its eggs as they are.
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

// Each entry holds an x offset as a fraction of w, a y offset as a fraction of h, and a radius as
// a fraction of w. The radii ignore h, so the spots keep their shape when egg passes half the
// height for a hatched shell.
void eggSpots(cairo_t* cr, double cx, double cy, double w, double h, Kin kin) {
    const Palette p = palette(kin);
    const Rgb spot = kin == Kin::Black ? p.belly : shade(p.belly, 1.1);
    setColor(cr, spot, 0.85);
    const double pts[][3] = {{-0.18, -0.18, 0.1}, {0.2, -0.02, 0.13},  {-0.12, 0.22, 0.12},
                             {0.12, 0.3, 0.07},   {0.02, -0.36, 0.06}, {-0.3, 0.05, 0.06}};
    for (const auto& q : pts)
        ellipsePath(cr, cx + q[0] * w, cy + q[1] * h, q[2] * w, q[2] * w * 0.85);
    // One fill for all spots: where translucent spots overlap, the colour is laid only once and
    // shows no darker patch.
    cairo_fill(cr);
}

// A zigzag across the width w, centred on cy. The caller makes the small crack by passing a
// smaller w; big thickens the line and adds two side branches.
void crackLine(cairo_t* cr, double cx, double cy, double w, double h, bool big, double lw) {
    cairo_move_to(cr, cx - w * 0.48, cy - h * 0.02);
    const double pts[][2] = {{-0.3, -0.12}, {-0.16, 0.04}, {0.0, -0.14},
                             {0.14, 0.02},  {0.3, -0.12},  {0.48, 0.0}};
    for (const auto& q : pts) cairo_line_to(cr, cx + q[0] * w, cy + q[1] * h);
    setColor(cr, ink());
    cairo_set_line_width(cr, big ? lw * 1.5 : lw);
    // Pointed joins keep the corners of the zigzag sharp, unlike the round ones used for outlines.
    // The setting stays on the context until the guard in egg restores it.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr);
    if (big) {
        // Side branches.
        cairo_move_to(cr, cx - w * 0.16, cy + h * 0.04);
        cairo_line_to(cr, cx - w * 0.2, cy + h * 0.2);
        cairo_move_to(cr, cx + w * 0.14, cy + h * 0.02);
        cairo_line_to(cr, cx + w * 0.2, cy - h * 0.26);
        // Back to the thin width, since the main line of a big crack was stroked 1.5 times as
        // wide.
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
    }
}

}  // namespace

// Draws the egg around (cx, cy), turned by tilt. Crushed and Hatched are pictures of their own and
// return early; the remaining states share the whole egg and add dirt or a crack to it.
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
            // The points alternate between 0.48 and 0.34 of w, which gives the splat its ragged
            // edge. Twelve steps of 30 degrees make a full turn, so the last point falls on the
            // first. The height is flattened to look like a puddle.
            double a = i * kPi / 6, rr = (i % 2 ? 0.34 : 0.48) * w;
            cairo_line_to(cr, std::cos(a) * rr * 1.2, h * 0.3 + std::sin(a) * rr * 0.45);
        }
        cairo_close_path(cr);
        fillShaded(cr, hex(0xffd23f), lw);
        ellipsePath(cr, 0, h * 0.28, w * 0.2, w * 0.1);
        fillShaded(cr, hex(0xff9f1c), lw * 0.7);
        // Runs for -1 and 1 only, which mirrors the same shard to both sides of the yolk.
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
        // The whole baby is drawn first; the lower shell painted afterwards hides its legs, so it
        // seems to sit inside.
        dragon(cr, -w * 0.05, -h * 0.1, h * 0.95, kin, baby);
        cairo_move_to(cr, -w / 2, h * 0.08);
        const int teeth = 6;
        for (int i = 0; i <= teeth; ++i) {
            // Seven points from the left edge to the right one form the broken rim: even ones at
            // 0.08 h, odd ones higher at -0.06 h.
            double x = -w / 2 + w * i / teeth;
            cairo_line_to(cr, x, h * ((i % 2) ? -0.06 : 0.08));
        }
        cairo_line_to(cr, w / 2, h * 0.12);
        cairo_curve_to(cr, w / 2, h * 0.4, w * 0.28, h / 2, 0, h / 2);
        cairo_curve_to(cr, -w * 0.28, h / 2, -w / 2, h * 0.4, -w / 2, h * 0.12);
        cairo_close_path(cr);
        fillShaded(cr, base, lw);
        // Centred lower and with half the height, so that the spots fall on the remaining part of
        // the shell.
        eggSpots(cr, 0, h * 0.1, w, h * 0.5, kin);
        return;
    }
    eggPath(cr, 0, 0, w, h);
    fillShaded(cr, base, lw);
    cairo_save(cr);
    eggPath(cr, 0, 0, w, h);
    // Spots and dirt may reach past the shell, so they are limited to the egg's shape. The clip
    // used up the path, which is why the egg is traced again for the border below.
    cairo_clip(cr);
    eggSpots(cr, 0, 0, w, h, kin);
    if (state == EggState::Dirty) {
        // The fixed seed puts the dirt in the same places on each call, so a dirty egg doesn't
        // flicker between frames drawn separately.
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
    // Spots and dirt have covered the inner half of the border, so it is stroked again on top,
    // outside the clip.
    inkStroke(cr, lw);
    cairo_new_path(cr);
    shine(cr, -w * 0.17, -h * 0.22, w * 0.1, h * 0.14, 0.7);
    if (state == EggState::CrackSmall || state == EggState::CrackBig)
        crackLine(cr, 0, -h * 0.08, w * (state == EggState::CrackBig ? 1.0 : 0.6), h,
                  state == EggState::CrackBig, lw * 0.8);
}

namespace {

// Shared by both halves of the nest, so that rim and bowl match in colour.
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
        // Nine short strokes between about 189 and 333 degrees. y grows downwards, so this range
        // is the far side of the rim, the part that stays visible behind the contents.
        double a = kPi * (1.05 + i * 0.1);
        double x = cx + std::cos(a) * w * 0.46, y = rimY + std::sin(a) * w * 0.15;
        cairo_move_to(cr, x - w * 0.04, y + w * 0.01);
        cairo_line_to(cr, x + w * 0.04, y - w * 0.01);
    }
    cairo_stroke(cr);
    (void)accent;
}

// The front half, drawn over the contents: the near rim and the bowl, which reaches 0.45 w below
// rimY, with a ribbon in the accent colour.
void nestFront(cairo_t* cr, double cx, double rimY, double w, Rgb accent) {
    Saved s(cr);
    const double lw = std::clamp(w / 40.0, 2.0, 5.0);
    const double rx = w * 0.5, ry = w * 0.17;
    cairo_move_to(cr, cx - rx, rimY);
    // Front half of the rim, then the bowl.
    cairo_save(cr);
    cairo_translate(cr, cx, rimY);
    cairo_scale(cr, rx, ry);
    // Going backwards from pi to 0 passes through pi/2, which is the lower and thus the near half
    // of the rim. A plain cairo_arc would take the far half.
    cairo_arc_negative(cr, 0, 0, 1, kPi, 0);
    cairo_restore(cr);
    cairo_curve_to(cr, cx + rx, rimY + w * 0.32, cx + rx * 0.5, rimY + w * 0.45, cx,
                   rimY + w * 0.45);
    cairo_curve_to(cr, cx - rx * 0.5, rimY + w * 0.45, cx - rx, rimY + w * 0.32, cx - rx, rimY);
    cairo_close_path(cr);
    // The bowl's outline is needed three times, for fill, clip and final border, and each of the
    // first two clears the path. The copy must be freed once the last use is over.
    cairo_path_t* bowl = cairo_copy_path(cr);
    fillShaded(cr, kStraw, lw);
    cairo_append_path(cr, bowl);
    cairo_clip(cr);
    // Woven straw strokes and a ribbon in the owner's colour.
    Rng rng(static_cast<std::uint32_t>(w));
    setColor(cr, shade(kStraw, 0.72));
    cairo_set_line_width(cr, lw * 0.55);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Each strand takes five numbers from the generator: position, half length and a tilt at
    // either end. The seed is the whole part of w, so nests of equal width get the same weave.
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
    // The ribbon works like tube, ink below and colour on top, but the bowl's clip cuts its ends
    // flush with the sides.
    cairo_set_line_width(cr, w * 0.07 + lw * 2);
    cairo_stroke_preserve(cr);
    setColor(cr, accent);
    cairo_set_line_width(cr, w * 0.07);
    cairo_stroke(cr);
    // The border runs half outside the bowl, and the straw ends rise above it, so the clip has to
    // go first. This lifts a clip set by the caller as well, until the guard restores it on
    // return.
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
        // Solves the ellipse of the rim for y, so the straws start right on its front edge: in the
        // middle the drop is the full ry, at the outermost straws, 0.9 rx out, sqrt(1 - 0.81) =
        // 0.44 of it. The max keeps the root from a negative value.
        double y = rimY + std::sqrt(std::max(0.0, 1 - std::pow((x - cx) / rx, 2))) * ry;
        cairo_move_to(cr, x, y);
        // Even straws lean left and odd ones right.
        cairo_line_to(cr, x + (i % 2 ? 1 : -1) * w * 0.03, y - w * 0.05);
    }
    cairo_stroke(cr);
}

// ---- scenery -----------------------------------------------------------------------

namespace {

// Draws circles as one merged blob: all ink borders first, then all fills.
void blob(cairo_t* cr, const std::vector<std::array<double, 3>>& circles, Rgb c, double lw) {
    // The ink discs are larger than the fills by lw. No state is saved here, so the caller's guard
    // has to undo the colour changes.
    setColor(cr, ink());
    for (const auto& q : circles) {
        ellipsePath(cr, q[0], q[1], q[2] + lw, q[2] + lw);
        cairo_fill(cr);
    }
    // A separate pass is essential: drawing border and fill circle by circle would leave the ink
    // of later circles on top of earlier ones, and the blob would fall apart into rings.
    for (const auto& q : circles) {
        ellipsePath(cr, q[0], q[1], q[2], q[2]);
        setColor(cr, c);
        cairo_fill(cr);
    }
    // Highlights come in a third pass, so that no neighbouring fill can cover them. They sit to
    // the upper left in each circle, in line with the light in fillShaded.
    for (const auto& q : circles) {
        ellipsePath(cr, q[0] - q[2] * 0.25, q[1] - q[2] * 0.3, q[2] * 0.5, q[2] * 0.4);
        setColor(cr, shade(c, 1.18), 0.7);
        cairo_fill(cr);
    }
}

}  // namespace

// A leafy blob on the ground line baseY. A zero leaf colour selects the default green.
void bush(cairo_t* cr, double cx, double baseY, double w, double h, Rgb leaf) {
    Saved s(cr);
    if (isZero(leaf)) leaf = hex(0x3fa535);
    const double lw = std::clamp(w / 45.0, 2.5, 5.0);
    std::vector<std::array<double, 3>> c = {{cx - w * 0.3, baseY - h * 0.3, h * 0.3},
                                            {cx + w * 0.3, baseY - h * 0.3, h * 0.3},
                                            {cx - w * 0.1, baseY - h * 0.55, h * 0.38},
                                            {cx + w * 0.15, baseY - h * 0.6, h * 0.36},
                                            {cx, baseY - h * 0.32, h * 0.32}};
    // Radii derive from the height, so a narrow, tall bush would bulge far past its width. With w
    // = h = 80 the largest would be 30.4 and is cut to 22.4.
    for (auto& q : c) q[2] = std::min(q[2], w * 0.28);
    blob(cr, c, leaf, lw);
    // Berries.
    Rng rng(static_cast<std::uint32_t>(w * 7 + h));
    // The seed comes from width and height, so a bush of a given size carries its berries in the
    // same spots each time it is drawn.
    for (int i = 0; i < 4; ++i) {
        ellipsePath(cr, cx + rng.range(-0.35, 0.35) * w, baseY - rng.range(0.2, 0.7) * h, lw * 1.2,
                    lw * 1.2);
        fillFlat(cr, hex(0xff5d73), lw * 0.5);
    }
}

// h is the full height above baseY, and the trunk takes the lower half of it. pine chooses stacked
// tiers instead of a round crown, and also which default green replaces a zero leaf colour.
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
            // Tiers go from the top down, each overlapping the one before: they span 1.0 to 0.45,
            // 0.8 to 0.33 and 0.6 to 0.21 of the height, while the half width grows from 0.2 to
            // 0.34. The lower tier is painted later and hides the bottom edge of the upper one.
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
    // The top circle is centred at 0.78 h with a radius of 0.23 h, so the crown ends at about the
    // full height.
    const double r = h * 0.2;
    blob(cr,
         {{cx - r * 0.9, baseY - h * 0.58, r},
          {cx + r * 0.9, baseY - h * 0.58, r},
          {cx, baseY - h * 0.78, r * 1.15},
          {cx - r * 0.5, baseY - h * 0.5, r * 0.9},
          {cx + r * 0.5, baseY - h * 0.5, r * 0.9}},
         leaf, lw);
}

// A fish in fixed coordinates, about 84 wide, with its head on the left. bites tells how many
// pieces are missing; 0 draws it whole.
void blueFish(cairo_t* cr, int bites) {
    Saved s(cr);
    // The bites are cut out with the clear operator, which would punch holes into the background
    // as well. In a group of its own only the fish is affected.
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
        // Without a new subpath cairo would join the end of one scale arc to the start of the next
        // with a line.
        cairo_new_sub_path(cr);
    }
    cairo_stroke(cr);
    eye(cr, 20, 18, 10, Eyes::Open);
    shine(cr, 34, 12, 10, 3, 0.45);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // Each bite is a pair of overlapping discs, 18 units further left than the last one, so the
    // fish is eaten from the tail: the first pair is at x = 80 and 74, the second at 62 and 56.
    // The larger disc alternates between upper and lower side for a ragged edge.
    for (int b = 0; b < bites; ++b) {
        ellipsePath(cr, 80 - b * 18, b % 2 ? 32 : 10, 15, 15);
        cairo_fill(cr);
        ellipsePath(cr, 74 - b * 18, 24, 12, 12);
        cairo_fill(cr);
    }
    // Ending the group also restores the state from before it, so the clear operator is gone and
    // the paint below blends normally.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

// h is measured from the ground to the centre of the cut face, and the face rises another 0.16 w
// above that. With w = 100 and h = 50 the stump is 66 tall.
void stump(cairo_t* cr, double cx, double baseY, double w, double h) {
    Saved s(cr);
    const double lw = std::clamp(w / 30.0, 2.5, 5.0);
    const double ry = w * 0.16;
    cairo_move_to(cr, cx - w / 2, baseY - h);
    cairo_line_to(cr, cx - w / 2, baseY - ry * 0.6);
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
    for (double fx : {-0.25, 0.05, 0.3}) {
        cairo_move_to(cr, cx + fx * w, baseY - h + ry);
        cairo_line_to(cr, cx + fx * w, baseY - ry * 0.2);
    }
    cairo_stroke(cr);
    // Painted after the side because the ellipse has to cover its straight upper edge; the rings
    // then shrink both radii by the same factor, which keeps them in perspective.
    ellipsePath(cr, cx, baseY - h, w / 2, ry);
    fillShaded(cr, hex(0xf0c98a), lw);
    setColor(cr, hex(0xc08a4c));
    cairo_set_line_width(cr, lw * 0.5);
    for (double k : {0.7, 0.45, 0.2}) {
        ellipsePath(cr, cx, baseY - h, w / 2 * k, ry * k);
        cairo_stroke(cr);
    }
}

// A boulder standing on baseY. The crack uses the rock's colour at 75% brightness, so it suits any
// c; a zero colour selects grey.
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

// Three pointed blades as a single zigzag outline, as wide as it is tall, so the whole tuft needs
// only one fill and one border.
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
    // Petals are bordered one by one and meet near the middle; the yellow centre is drawn
    // afterwards to cover that. The petals reach 0.6 r + 0.45 r, slightly more than r.
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * kPi / 5;
        ellipsePath(cr, cx + std::cos(a) * r * 0.6, cy + std::sin(a) * r * 0.6, r * 0.45, r * 0.45);
        fillFlat(cr, petal, lw);
    }
    ellipsePath(cr, cx, cy, r * 0.38, r * 0.38);
    fillFlat(cr, hex(0xffd23f), lw);
}

void cloud(cairo_t* cr, double cx, double cy, double w, double alpha) {
    Saved s(cr);
    // The cloud is finished in opaque colours first and then faded as a whole. Applying alpha to
    // the single circles would show their overlaps and the ink below them.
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
    // All twelve rays go into one path, each a triangle from 1.15 r to 1.55 r. They start outside
    // the disc, so a small gap remains between the two.
    for (int i = 0; i < 12; ++i) {
        double a = i * kPi / 6;
        cairo_move_to(cr, cx + std::cos(a - 0.12) * r * 1.15, cy + std::sin(a - 0.12) * r * 1.15);
        cairo_line_to(cr, cx + std::cos(a) * r * 1.55, cy + std::sin(a) * r * 1.55);
        cairo_line_to(cr, cx + std::cos(a + 0.12) * r * 1.15, cy + std::sin(a + 0.12) * r * 1.15);
        cairo_close_path(cr);
    }
    fillFlat(cr, hex(0xffc93c), std::clamp(r / 15.0, 2.0, 4.0));
    ellipsePath(cr, cx, cy, r, r);
    fillShaded(cr, hex(0xffe14d), std::clamp(r / 15.0, 2.0, 4.0));
}

// Stacks three tongues of fire, red, orange and yellow, on the same base point. flicker is a phase
// with period 1: 0 and 1 give the same shape, so equal steps between them make a loop.
void flame(cairo_t* cr, double cx, double baseY, double w, double h, double flicker,
           double outline) {
    Saved s(cr);
    const Rgb layers[3] = {hex(0xe8402a), hex(0xff9a1f), hex(0xffe45c)};
    for (int i = 0; i < 3; ++i) {
        // The layers shrink to 1, 0.72 and 0.44 of the full size.
        const double k = 1.0 - i * 0.28;
        // Unlike in the other functions, lw is half the width of the layer here, not a line width.
        const double lw = w * k / 2, top = baseY - h * k;
        // Each layer runs 0.3 of a period ahead of the one outside it, so the tips don't move in
        // step. The tip sways by up to 12% of w: at flicker 0.25 the outer one is at its far
        // right.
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
        // Only the outermost layer gets a border; ink around the inner ones would break up the
        // glow.
        if (i == 0)
            fillFlat(cr, layers[i], outline);
        else
            fillFlat(cr, layers[i], 0);
    }
}

void smokePuff(cairo_t* cr, double cx, double cy, double r, double grow, Rgb c) {
    Saved s(cr);
    if (isZero(c)) c = hex(0xf2eee8);
    // grow runs from 0, fresh, to 1, almost gone. Meanwhile the ring of circles widens from 0.35 r
    // to 0.9 r, the circles shrink from 0.55 r to 0.35 r, and the opacity falls from 1 to 0.35.
    const double spread = 0.35 + grow * 0.55;
    const double size = r * (0.55 - grow * 0.2);
    cairo_push_group(cr);
    std::vector<std::array<double, 3>> circles;
    for (int i = 0; i < 7; ++i) {
        // Adding grow to the angle turns the ring slowly while the puff spreads.
        double a = i * 2 * kPi / 7 + grow;
        circles.push_back({cx + std::cos(a) * r * spread, cy + std::sin(a) * r * spread * 0.9,
                           size * (1.0 + 0.15 * (i % 3))});
    }
    circles.push_back({cx, cy, size * 1.3 * (1 - grow * 0.5)});
    blob(cr, circles, c, std::clamp(r / 14.0, 1.5, 4.0) * (1 - grow * 0.5));
    cairo_pop_group_to_source(cr);
    // As in cloud, the fade applies to the finished group, so the overlapping circles don't show
    // through.
    cairo_paint_with_alpha(cr, 1.0 - grow * 0.65);
}

void star(cairo_t* cr, double cx, double cy, double r, Rgb c, int points, double outline,
          double inner) {
    Saved s(cr);
    // Corners alternate between r and r * inner. The first angle, -pi/2, points up; with five
    // points each step is 36 degrees. points has to be at least 1, otherwise no path is built.
    for (int i = 0; i < points * 2; ++i) {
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
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.8, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.45, c.r, c.g, c.b, 1);
    // The rim keeps the red but halves the green and drops the blue, so the ember cools towards
    // red while it fades out. The alpha of 0 at r hides the edge of the disc.
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g * 0.5, 0, 0);
    cairo_set_source(cr, g);
    ellipsePath(cr, cx, cy, r, r);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Covers the whole area with opaque colour, so it has to be the first thing drawn in a scene.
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

// Fills everything below a wavy ridge. Ridges meant to look further away must be drawn earlier,
// since each one covers the ground down to h.
void hills(cairo_t* cr, double w, double h, double baseY, double bump, Rgb c, std::uint32_t seed,
           double outline) {
    Saved s(cr);
    Rng rng(seed);
    const double p1 = rng.range(0, 2 * kPi), p2 = rng.range(0, 2 * kPi);
    // f1 and f2 are the numbers of waves across the width: one slow swell and one faster ripple,
    // both shifted by random phases. The seed alone decides them, so one seed keeps its ridge
    // shape at any size.
    const double f1 = rng.range(1.2, 2.2), f2 = rng.range(2.8, 4.5);
    // The path goes two outline widths past the sides and the bottom, so the border there falls
    // outside the picture and only the ridge shows ink.
    cairo_move_to(cr, -outline * 2, h + outline * 2);
    for (int i = 0; i <= 64; ++i) {
        double x = w * i / 64.0;
        // The weights 0.65 and 0.35 add up to 1, so the ridge stays between baseY - bump and baseY
        // + bump.
        double y = baseY - bump * (0.65 * std::sin(x / w * f1 * 2 * kPi + p1) +
                                   0.35 * std::sin(x / w * f2 * 2 * kPi + p2));
        cairo_line_to(cr, i == 0 ? -outline * 2 : (i == 64 ? w + outline * 2 : x), y);
    }
    cairo_line_to(cr, w + outline * 2, h + outline * 2);
    cairo_close_path(cr);
    // Runs from the highest possible ridge line to the bottom of the picture, not over the shape's
    // bounds as in fillShaded.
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

// Fixed size, horizon and seed, so the same picture comes out on each call; the horizon lies at
// 720 * 0.42, about 302.
void hillsBackground(cairo_t* cr) {
    landscape(cr, 1280, 720, Land::Hills, 0.42, 201);
}

// Paints a full scene from sky to foreground. horizon is the fraction of h, measured from the top,
// where the ground begins. Objects share one generator, so an extra random call moves all objects
// drawn after it, while the ridges use seeds of their own and stay put.
void landscape(cairo_t* cr, double w, double h, Land land, double horizon, std::uint32_t seed) {
    Saved s(cr);
    Rng rng(seed);
    // Sizes are designed for a width of 1280, where k is 1; a width of 640 gives 0.5. The lower
    // limit keeps details recognisable in thumbnails.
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
            hills(cr, w, h, gy - 40 * k, 28 * k, hex(0x9fd86a), seed + 1, lw);
            hills(cr, w, h, gy, 16 * k, hex(0x77c94a), seed + 2, lw);
            // The count follows the area, hence k squared: 46 objects at full size, 16 at half.
            // The constant keeps a few on very small pictures.
            for (int i = 0; i < static_cast<int>(40 * k * k + 6); ++i) {
                // The front ridge dips to at most 16 k below gy, so starting 24 k below it puts
                // all of them on the grass.
                double x = rng.range(0, w), y = rng.range(gy + 24 * k, h);
                // One object in three is a flower; of these, odd indices are pink and even ones
                // white.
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
            // One pine per ninth of the width, shifted a little at random, so the row looks
            // natural without large gaps. Their feet are at gy + 10 k; the ridge drawn next runs
            // between gy - 12 k and gy + 12 k and hides most of them.
            for (int i = 0; i < 9; ++i)
                tree(cr, w * (i + 0.5) / 9 + rng.range(-20, 20) * k, gy + 10 * k,
                     rng.range(260, 340) * k, hex(0x3e8f4a), true);
            hills(cr, w, h, gy, 12 * k, hex(0x4f9e3c), seed + 6, lw);
            for (int i = 0; i < 6; ++i)
                tree(cr, w * (i + 0.3) / 6 + rng.range(-30, 30) * k, gy + 60 * k,
                     rng.range(220, 280) * k, hex(0x52b043));
            hills(cr, w, h, gy + 70 * k, 10 * k, hex(0x6aa83e), seed + 7, lw);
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
            hills(cr, w, h, gy - 80 * k, 90 * k, hex(0xdde8f7), seed + 8, lw);
            for (int i = 0; i < 5; ++i)
                tree(cr, rng.range(0, w), gy + rng.range(0, 40) * k, rng.range(120, 170) * k,
                     hex(0x3d7f6a), true);
            // This front ridge lies between gy and gy + 40 k, the same band in which the trees
            // have their feet, so it can bury them to different depths.
            hills(cr, w, h, gy + 20 * k, 20 * k, hex(0xffffff), seed + 9, lw);
            break;
        }
        case Land::Volcano: {
            sky(cr, w, h, hex(0xff9e6b), hex(0xffe0a8));
            cairo_move_to(cr, w * 0.3, gy + 20 * k);
            cairo_line_to(cr, w * 0.46, h * 0.12);
            cairo_line_to(cr, w * 0.56, h * 0.12);
            cairo_line_to(cr, w * 0.75, gy + 20 * k);
            cairo_close_path(cr);
            fillShaded(cr, hex(0x8a5a4a), lw);
            // Centred between the crater's corners at 0.46 w and 0.56 w, and starting just below
            // its rim so that no gap shows.
            flame(cr, w * 0.51, h * 0.13, 90 * k, 80 * k, 0.3, lw * 0.7);
            hills(cr, w, h, gy + 30 * k, 20 * k, hex(0x9a7a55), seed + 10, lw);
            break;
        }
        case Land::Night: {
            sky(cr, w, h, hex(0x1f2a5c), hex(0x5a4f9a));
            // Grows with k and not with its square as the plants do: 48 stars at full size, 28 at
            // half. They are kept above gy, and the ridge is drawn over the lowest ones.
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

// ---- interface pieces --------------------------------------------------------------

namespace {

// Only builds the outline of a symbol; glyph strokes and fills it. u is half the size, so
// coordinates run from about -1 to 1 times u. None and Push add nothing, which makes glyph draw
// nothing for them.
void glyphPath(cairo_t* cr, Glyph g, double cx, double cy, double s) {
    const double u = s / 2;
    switch (g) {
        case Glyph::None:
        case Glyph::Push:
            break;
        case Glyph::Back:
        case Glyph::Next: {
            // Mirrors one arrow outline, so both directions share the same points.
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
            for (int i = 0; i < 2; ++i) {
                cairo_save(cr);
                cairo_translate(cr, cx, cy);
                // Two crossed bars at 45 and 135 degrees. They overlap in the middle, and the
                // winding rule set in glyph fills that part instead of cutting it out.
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
            // Each square is half of u wide; with the gap the block of four reaches 0.57 u from
            // the centre on all sides.
            const double q = u * 0.5, gap = u * 0.14;
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 2; ++c)
                    roundedRect(cr, cx - q - gap / 2 + c * (q + gap),
                                cy - q - gap / 2 + r * (q + gap), q, q, q * 0.25);
            break;
        }
        case Glyph::Restart: {
            // A ring three quarters round with an arrow head at its end.
            const double r1 = u * 0.74, r2 = u * 0.4, rm = (r1 + r2) / 2;
            const double a0 = -kPi * 0.35, a1 = a0 + kPi * 1.45;
            cairo_new_sub_path(cr);
            // Outer arc forwards, then inner arc backwards, closes into a band. It starts at -63
            // degrees and covers 261 degrees, ending at 198.
            cairo_arc(cr, cx, cy, r1, a0, a1);
            cairo_arc_negative(cr, cx, cy, r2, a1, a0);
            cairo_close_path(cr);
            // (tx, ty) is the direction of travel at the end of the ring and (ox, oy) points
            // outwards from the centre, so the arrow head stays aligned if the end angle a1
            // changes.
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
            // Sixteen equal sectors alternate between 0.8 u and 0.58 u. Each adds a point at its
            // start and its end on the same radius, so the change to the next radius forms the
            // steep side of a tooth.
            for (int i = 0; i < teeth * 2; ++i) {
                double a0 = i * kPi / teeth, a1 = (i + 1) * kPi / teeth;
                double r = (i % 2) ? u * 0.58 : u * 0.8;
                if (i == 0) cairo_move_to(cr, cx + std::cos(a0) * r, cy + std::sin(a0) * r);
                cairo_line_to(cr, cx + std::cos(a0) * r, cy + std::sin(a0) * r);
                cairo_line_to(cr, cx + std::cos(a1) * r, cy + std::sin(a1) * r);
            }
            cairo_close_path(cr);
            cairo_new_sub_path(cr);
            // Runs against the direction of the teeth. Under the winding rule the two cancel out
            // in the middle, which leaves a hole; a plain cairo_arc would fill it.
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
                // Two sound waves, at 0.3 to 0.46 u and 0.62 to 0.78 u. The muted symbol leaves
                // them out, and glyph crosses the speaker with a bar.
                for (int i = 0; i < 2; ++i) {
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
            // Two bars that overlap in the middle, which the winding rule merges into one plus
            // sign.
            const double t = u * 0.26, a = u * 0.75;
            roundedRect(cr, cx - a, cy - t, 2 * a, 2 * t, t * 0.5);
            roundedRect(cr, cx - t, cy - a, 2 * t, 2 * a, t * 0.5);
            break;
        }
        case Glyph::Rating:
            for (int i = 0; i < 10; ++i) {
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

// Draws a symbol in colour c with an ink border. The path comes from glyphPath; the parts that
// need a second colour, the bar of the "off" symbols and the question mark, are added here.
void glyph(cairo_t* cr, Glyph g, double cx, double cy, double size, Rgb c) {
    Saved s(cr);
    const double lw = std::clamp(size / 14.0, 2.0, 5.0);
    // glyphPath depends on this rule: overlapping bars merge, and the gear's reversed inner circle
    // becomes a hole.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    glyphPath(cr, g, cx, cy, size);
    setColor(cr, ink());
    // Twice the wanted border, because the fill covers the inner half, and with it the ink inside
    // overlapping parts.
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
        cairo_set_line_width(cr, size * 0.16 + lw * 2);
        // Same two strokes as in tube: ink below, then red on the same line, with the path kept in
        // between.
        cairo_stroke_preserve(cr);
        setColor(cr, hex(0xff4d4d));
        cairo_set_line_width(cr, size * 0.16);
        cairo_stroke(cr);
    }
    if (g == Glyph::TutorialOn) {
        text(cr, "?", cx + size * 0.22, cy + size * 0.02, size * 0.42, hex(0x3d8fe8));
    }
}

// Draws an oval button that fills the frame given by x, y, w and h: a darker base, a raised face,
// a lighter centre, a highlight and the symbol, in this order.
void roundButton(cairo_t* cr, double x, double y, double w, double h, Rgb c, Glyph g) {
    Saved s(cr);
    const double lw = std::clamp(w / 22.0, 3.0, 6.0);
    const double m = lw;  // keep the outline inside the frame
    const double cx = x + w / 2, cy = y + h / 2;
    const double rx = w / 2 - m, ry = h / 2 - m;
    // Darker rim below gives the button depth.
    ellipsePath(cr, cx, cy + ry * 0.08, rx, ry * 0.92);
    fillFlat(cr, shade(c, 0.62), lw);
    // The face sits higher and is flatter than the base, so the base shows as an edge at the
    // bottom. The base itself ends exactly at cy + ry, inside the margin.
    ellipsePath(cr, cx, cy - ry * 0.04, rx * 0.96, ry * 0.86);
    fillShaded(cr, c, lw);
    ellipsePath(cr, cx, cy - ry * 0.04, rx * 0.78, ry * 0.68);
    setColor(cr, shade(c, 1.12), 0.5);
    cairo_fill(cr);
    shine(cr, cx - rx * 0.35, cy - ry * 0.5, rx * 0.28, ry * 0.14, 0.55);
    // Shifted up like the face, so that the symbol is centred on it and not on the frame. It takes
    // half of the shorter side.
    if (g != Glyph::None) glyph(cr, g, cx, cy - ry * 0.04, std::min(w, h) * 0.5);
}

void pillButton(cairo_t* cr, double x, double y, double w, double h, Rgb c, const std::string& s,
                double textSize) {
    Saved saved(cr);
    const double lw = std::clamp(h / 16.0, 3.0, 6.0);
    const double m = lw;
    // The base begins 6% of h lower than the face and ends at the frame's margin, while the face
    // ends 10% of h above it; the difference is the visible edge below. The radius is cut to half
    // the box height by roundedRect.
    roundedRect(cr, x + m, y + m + h * 0.06, w - 2 * m, h - 2 * m - h * 0.06, (h - 2 * m) / 2);
    fillFlat(cr, shade(c, 0.62), lw);
    roundedRect(cr, x + m, y + m, w - 2 * m, h - 2 * m - h * 0.1, (h - 2 * m) / 2);
    fillShaded(cr, c, lw);
    shine(cr, x + w * 0.3, y + h * 0.26, w * 0.18, h * 0.08, 0.5);
    // The face reaches from m to h - m - 0.1 h, so its middle is at 0.45 h, not at half the
    // height.
    label(cr, s, x + w / 2, y + h * 0.45, textSize);
}

// Draws a wooden frame around a plain field, with grain and a nail in each corner. A zero wood or
// field colour selects its default.
void panel(cairo_t* cr, double x, double y, double w, double h, Rgb wood, Rgb field) {
    Saved s(cr);
    if (isZero(wood)) wood = hex(0xb0723c);
    if (isZero(field)) field = hex(0xfff0cf);
    const double lw = kOutline;
    const double r = std::min(w, h) * 0.1;
    // Set in by a full outline width on all sides, so the border stays inside the given rectangle.
    roundedRect(cr, x + lw, y + lw, w - 2 * lw, h - 2 * lw, r);
    fillShaded(cr, wood, lw);
    // Wood grain.
    cairo_save(cr);
    roundedRect(cr, x + lw, y + lw, w - 2 * lw, h - 2 * lw, r);
    cairo_clip(cr);
    setColor(cr, shade(wood, 0.82));
    cairo_set_line_width(cr, 2.5);
    // The grain lines keep a fixed distance of 26 whatever the panel's size, so large panels get
    // more lines instead of wider wood. They run from edge to edge and rely on the clip to respect
    // the round corners.
    for (double gy = y + 18; gy < y + h; gy += 26) {
        cairo_move_to(cr, x, gy);
        cairo_curve_to(cr, x + w * 0.3, gy + 6, x + w * 0.6, gy - 6, x + w, gy + 3);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // The width of the wooden frame: 7% of the shorter side plus the outline, so a 400 by 300
    // panel gets 21 plus kOutline.
    const double inset = std::min(w, h) * 0.07 + lw;
    roundedRect(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, r * 0.7);
    fillShaded(cr, field, lw * 0.8);
    // Nails.
    for (double nx : {x + inset * 0.55, x + w - inset * 0.55})
        for (double ny : {y + inset * 0.55, y + h - inset * 0.55}) {
            // A little past the middle of the frame's width, and scaled with it, so the nails stay
            // on the wood.
            ellipsePath(cr, nx, ny, inset * 0.16, inset * 0.16);
            fillFlat(cr, hex(0xe0b050), 2);
        }
}

void levelTile(cairo_t* cr, double w, double h, Rgb c) {
    Saved s(cr);
    // All measures are made for a tile 130 wide and scale with the width alone. Since the sockets
    // reach down to about 144 on that scale, h has to be larger than that in proportion.
    const double k = w / 130.0;
    roundedRect(cr, 4 * k, 4 * k, w - 8 * k, h - 8 * k, 22 * k);
    fillShaded(cr, c, 5 * k);
    roundedRect(cr, 13 * k, 13 * k, w - 26 * k, 88 * k, 14 * k);
    fillFlat(cr, shade(c, 1.45), 4 * k);
    // Flame sockets.
    const double sockets[3][3] = {{27, 124, 13}, {70, 118, 15}, {112, 129, 13}};
    for (const auto& q : sockets) {
        ellipsePath(cr, q[0] * k, q[1] * k, q[2] * k, q[2] * 1.15 * k);
        setColor(cr, shade(c, 0.55));
        cairo_fill_preserve(cr);
        setColor(cr, ink());
        cairo_set_line_width(cr, 2.5 * k);
        cairo_stroke(cr);
    }
}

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
    // The left leg is a subpath of its own that ends where the arc begins. The round caps and the
    // shared strokes of tube hide that joint.
    cairo_move_to(cr, cx - bw * 0.32, cy);
    cairo_line_to(cr, cx - bw * 0.32, top + bw * 0.32);
    tube(cr, bw * 0.14, hex(0xb8c0cc), lw);
    // Body.
    roundedRect(cr, cx - bw / 2, cy + h / 2 - bh - lw, bw, bh, bh * 0.2);
    fillShaded(cr, hex(0xf4b731), lw);
    // The middle of the body, from which the round and the tapered part of the keyhole are placed;
    // the two overlap slightly so they read as one.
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

// A pole standing at (x, baseY) with the cloth flying to the right, about 0.72 h long. Pole and
// knob are drawn first, so the cloth covers the place where it is attached. An empty s leaves the
// cloth blank.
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
    cairo_move_to(cr, x + h * 0.02, fy);
    cairo_curve_to(cr, x + fw * 0.35, fy - fh * 0.12, x + fw * 0.65, fy + fh * 0.12, x + fw,
                   fy + fh * 0.02);
    // The cut in the free edge: it goes in to 82% of the length at mid height, which is why the
    // text is centred at 0.44 and not 0.5 of the cloth.
    cairo_line_to(cr, x + fw * 0.82, fy + fh * 0.5);
    cairo_line_to(cr, x + fw, fy + fh * 1.0);
    cairo_curve_to(cr, x + fw * 0.65, fy + fh * 1.1, x + fw * 0.35, fy + fh * 0.88, x + h * 0.02,
                   fy + fh);
    cairo_close_path(cr);
    fillShaded(cr, c, lw);
    if (!s.empty()) label(cr, s, x + fw * 0.44, fy + fh * 0.5, fh * 0.42);
}

// (x, y) is the fingertip, and the hand turns around it, so it can point at a target from any
// angle. Below the transform one unit equals `size`. Finger, fist, thumb and cuff are drawn in
// this order so that each covers the joint to the one before.
void hand(cairo_t* cr, double x, double y, double size, double angle) {
    Saved s(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, size, size);
    // Chosen in pixels and divided by size, because the scale is already active: at size 66 it is
    // 3 pixels, or 0.045 units.
    const double lw = std::clamp(size / 22.0, 2.5, 5.0) / size;
    const Rgb glove{1, 1, 1};
    // Index finger pointing up from the tip at (0, 0).
    roundedRect(cr, -0.09, 0, 0.18, 0.5, 0.09);
    fillShaded(cr, glove, lw);
    // Fist with the folded fingers.
    roundedRect(cr, -0.14, 0.34, 0.46, 0.42, 0.14);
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
        // Three ticks, straight up and 0.6 radians, about 34 degrees, to either side, from 0.14 to
        // 0.26 units away from the tip.
        double a = -kPi / 2 + (i - 1) * 0.6;
        cairo_move_to(cr, std::cos(a) * 0.14, std::sin(a) * 0.14 - 0.02);
        cairo_line_to(cr, std::cos(a) * 0.26, std::sin(a) * 0.26 - 0.02);
    }
    // Line settings count at the moment of the stroke, so setting the cap after building the path
    // still takes effect.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Draws a curved arrow whose tip is exactly at (x2, y2). bend moves the control point sideways
// from the middle of the straight line; the curve follows by half that distance. For an arrow to
// the right a positive bend goes down on screen.
void arrow(cairo_t* cr, double x1, double y1, double x2, double y2, Rgb c, double width,
           double bend) {
    Saved s(cr);
    const double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
    // An arrow shorter than one unit has no usable direction, and dividing by its length would
    // blow up, so nothing is drawn.
    if (len < 1) return;
    const double nx = -dy / len, ny = dx / len;
    const double mx = (x1 + x2) / 2 + nx * bend, my = (y1 + y2) / 2 + ny * bend;
    // Direction at the end of the quadratic curve.
    double ex = x2 - mx, ey = y2 - my;
    // The control point is moved only at right angles to the line, so this distance is at least
    // half of len and can't be zero.
    const double el = std::hypot(ex, ey);
    ex /= el;
    ey /= el;
    // With a width of 10 the head is 22 long, and the shaft ends 19.8 before the tip. Ending it
    // there keeps the blunt, round end of the shaft hidden under the head.
    const double head = width * 2.2;
    const double bx = x2 - ex * head * 0.9, by = y2 - ey * head * 0.9;
    cairo_move_to(cr, x1, y1);
    // cairo has only cubic curves. A quadratic one with control point (mx, my) becomes cubic by
    // placing both control points two thirds of the way from each end towards it.
    cairo_curve_to(cr, x1 + (mx - x1) * 2 / 3, y1 + (my - y1) * 2 / 3, bx + (mx - bx) * 2 / 3,
                   by + (my - by) * 2 / 3, bx, by);
    const double lw = std::clamp(width / 3.0, 2.0, 5.0);
    tube(cr, width, c, lw);
    cairo_move_to(cr, x2, y2);
    // (-ey, ex) is perpendicular to the final direction, so the base of the head is square to the
    // curve's end whatever the bend.
    cairo_line_to(cr, bx - ey * head * 0.75, by + ex * head * 0.75);
    cairo_line_to(cr, bx + ey * head * 0.75, by - ex * head * 0.75);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillFlat(cr, c, lw);
}

// Draws n horizontal streaks behind something moving towards dir, 1 for right and -1 for left.
// They start a tenth of h behind x and spread evenly over the height h around y; with n = 0
// nothing is drawn.
void speedLines(cairo_t* cr, double x, double y, double h, int n, int dir) {
    Saved s(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, ink(), 0.6);
    cairo_set_line_width(cr, std::max(2.0, h / 18));
    for (int i = 0; i < n; ++i) {
        double yy = y - h / 2 + h * (i + 0.5) / n;
        // (i * 7) % 3 runs through 0, 1, 2, so the lengths repeat as 0.35, 0.6 and 0.85 of h,
        // which looks irregular without needing random numbers.
        double len = h * (0.35 + 0.25 * ((i * 7) % 3));
        cairo_move_to(cr, x - dir * h * 0.1, yy);
        cairo_line_to(cr, x - dir * (h * 0.1 + len), yy);
    }
    cairo_stroke(cr);
}

}  // namespace mediagen::draw
