/*
 * Draws and measures bold text on a cairo context, with one baseline per newline-separated row.
 * Measuring and drawing share the same font selection and row splitting, so a measured width
 * matches the advances used for alignment. Rows are turned into paths, which lets one outline be
 * stroked and then filled. Font, colour and line settings are restored on return, but cairo does
 * not save the path, so drawing discards the caller's current path.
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

void selectFont(cairo_t* cr, double size) {
    cairo_select_font_face(cr, "Comic Neue", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}

}  // namespace

// Widest row by pen advance, so outlines are not counted; an empty string gives 0.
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
        cairo_text_path(cr, row.c_str());
        if (outline > 0) {
            setColor(cr, outlineColor);
            // The stroke straddles the path and the later fill covers its inner half, so doubling
            // leaves `outline` units visible outside.
            cairo_set_line_width(cr, outline * 2);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
        }
        setColor(cr, fill);
        cairo_fill(cr);
        baseline += lineHeight;
    }
}

// The outline grows with the text, 5 at size 40, and stays at 2 for sizes up to 16.
void label(cairo_t* cr, const std::string& s, double x, double y, double size, Rgb fill,
           Align align) {
    text(cr, s, x, y, size, fill, align, std::max(2.0, size / 8), ink());
}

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
        // At size 100 the shadow reaches 10 beyond the shifted glyph and the border only 8, so it
        // shows mainly right and below.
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
        cairo_pattern_t* g =
            cairo_pattern_create_linear(0, baseline - size * 0.75, 0, baseline + size * 0.05);
        cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
        cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The context holds its own reference, so this only drops ours.
        cairo_pattern_destroy(g);
        baseline += lineHeight;
    }
}

}  // namespace mediagen::draw
