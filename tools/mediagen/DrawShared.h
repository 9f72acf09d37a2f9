#pragma once
// What the drawing code's files share among themselves (Draw.h is what the
// pictures call).
#include <sstream>
#include <string>
#include <vector>

#include "Draw.h"

namespace mediagen::draw::shared {

struct Saved {
    explicit Saved(cairo_t* c) : cr(c) { cairo_save(cr); }
    ~Saved() { cairo_restore(cr); }
    Saved(const Saved&) = delete;
    Saved& operator=(const Saved&) = delete;
    cairo_t* cr;
};

inline bool isZero(Rgb c) {
    return c.r == 0 && c.g == 0 && c.b == 0;
}

inline std::vector<std::string> lines(const std::string& s) {
    std::vector<std::string> out;
    std::string line;
    std::istringstream in(s);
    while (std::getline(in, line)) out.push_back(line);
    if (out.empty()) out.emplace_back();
    return out;
}

// Strokes the current path in ink without clearing it.
inline void inkStroke(cairo_t* cr, double width) {
    if (width <= 0) return;
    setColor(cr, ink());
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
}

}  // namespace mediagen::draw::shared
