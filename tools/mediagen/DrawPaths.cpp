/*
 * Builds basic outlines and paints them in the shared ink-bordered style. The path functions add
 * to the current path and leave painting to the caller. The fill functions and tube then use that
 * path up, so a shape needed twice has to be built again.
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

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so that the corner arcs can't overlap.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A flat or negative radius adds nothing, as scaling by zero would put the cairo context into
    // an error state.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    // Undoing the scale before painting keeps the border equally thick all round.
    cairo_restore(cr);
}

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

void fillShaded(cairo_t* cr, Rgb c, double outline) {
    double x1, y1, x2, y2;
    // The gradient is fitted to the path's own bounds and leans right by 35 percent of its width,
    // so the path must exist before the call.
    cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    cairo_pattern_t* g = cairo_pattern_create_linear(x1, y1, x1 + (x2 - x1) * 0.35, y2);
    Rgb light = shade(c, 1.22), dark = shade(c, 0.8);
    cairo_pattern_add_color_stop_rgb(g, 0.0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(g, 0.45, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(g, 1.0, dark.r, dark.g, dark.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    inkStroke(cr, outline);
    cairo_new_path(cr);
}

void fillFlat(cairo_t* cr, Rgb c, double outline) {
    setColor(cr, c);
    cairo_fill_preserve(cr);
    inkStroke(cr, outline);
    cairo_new_path(cr);
}

void tube(cairo_t* cr, double width, Rgb c, double outline) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, ink());
    cairo_set_line_width(cr, width + 2 * outline);
    // The wide ink line goes first; the narrower coloured one on top leaves a border of outline.
    cairo_stroke_preserve(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    Saved s(cr);
    ellipsePath(cr, cx, cy, rx, ry);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

}  // namespace mediagen::draw
