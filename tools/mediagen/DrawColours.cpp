/*
 * Turns packed 0xRRGGBB constants into Rgb channels in 0..1, derives lighter and darker tones from
 * them, and groups the tones of one Kin in a Palette. It also steps the generator that scatters
 * marks in the drawings: each draw advances state_, so the order of calls decides which number a
 * caller gets.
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

Rgb hex(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

Rgb shade(Rgb c, double f) {
    if (f <= 1.0) return {c.r * f, c.g * f, c.b * f};
    double t = std::min(1.0, f - 1.0);
    return mix(c, Rgb{1, 1, 1}, t);
}

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void setColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

Rgb ink() {
    return hex(0x2b1a12);
}

// Zero maps to zero under these shifts, so the sequence needs a nonzero state.
std::uint32_t Rng::next() {
    // xorshift32: tiny and the same on every platform.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// Keeps the top 24 bits and divides by 2^24, so the result can be 0 but stays below 1.
double Rng::uniform() {
    return (next() >> 8) / 16777216.0;
}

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
    return "Red";
}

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
    return palette(Kin::Red);
}

}  // namespace mediagen::draw
