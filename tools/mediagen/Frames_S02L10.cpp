// Stage 2, level 10: the sleepy eyes laid over the five dragons, the spiral under
// the finger and the "Z" balloon ("GamePlay02Atlas").
// - "Dragon_Eye_<Kin>_" 4 frames of 80 x 80 each: lids a third down, half down,
//   nearly shut, shut. The level centres them at a fixed offset from the body's
//   centre; each kin's lids are drawn off the frame's centre by the distance from
//   that offset to the eyes of the walker's first frame, so they sit on the eyes.
// - "Hypnotic_Effect" 140 x 140: a spiral, turned by the level.
// - "Text_Baloon_Z" 80 x 80: a round balloon with a "Z", shown at half scale first.
#include <cmath>

#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

constexpr int kEye = 80;
constexpr double kC = kEye / 2.0;

struct EyeSpot {
    double x, y, h;
};
struct KinEyes {
    Kin kin;
    double scaleX, scaleY;  // the squash of the walker's first frame
    EyeSpot far, near;      // relative to the frame's centre
};

// Walker eyes lie at (13.2, -23.8) and (25.3, -23.1) from the body's centre (the red
// one's first frame is crouched: x 1.12, y 0.8 about the feet); minus the offsets
// at which the level places the eye frames.
constexpr KinEyes kKinEyes[] = {
    {Kin::Red, 1.12, 0.8, {-3.2, 9.5, 15.4}, {10.3, 10.0, 17.2}},
    {Kin::Blue, 1, 1, {-5.8, 0.2, 15.4}, {6.3, 0.9, 17.2}},
    {Kin::Green, 1, 1, {4.7, -23.3, 15.4}, {16.8, -22.6, 17.2}},
    {Kin::Brown, 1, 1, {-8.8, -12.8, 15.4}, {3.3, -12.1, 17.2}},
    {Kin::Black, 1, 1, {-1.8, -7.3, 15.4}, {10.3, -6.6, 17.2}},
};

// One eye with its lid `closed` (0 open to 1 shut) in the kin's body colour.
void lid(cairo_t* cr, const KinEyes& k, const EyeSpot& e, double closed) {
    const Palette p = palette(k.kin);
    cairo_save(cr);
    cairo_translate(cr, kC + e.x, kC + e.y);
    cairo_scale(cr, k.scaleX, k.scaleY);
    const double rx = e.h * 0.4, ry = e.h * 0.5, lw = e.h * 0.11;
    if (closed >= 1) {
        ellipsePath(cr, 0, 0, rx + lw, ry + lw);
        setColor(cr, p.body);
        cairo_fill(cr);
        cairo_move_to(cr, -e.h * 0.42, -ry * 0.1);
        cairo_curve_to(cr, -e.h * 0.2, ry * 0.5, e.h * 0.2, ry * 0.5, e.h * 0.42, -ry * 0.1);
        setColor(cr, ink());
        cairo_set_line_width(cr, lw * 1.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_restore(cr);
        return;
    }
    const double lidY = -ry - lw + (2 * ry + lw) * closed;
    cairo_save(cr);
    ellipsePath(cr, 0, 0, rx + lw * 0.6, ry + lw * 0.6);
    cairo_clip(cr);
    cairo_rectangle(cr, -rx - lw, -ry - lw * 2, 2 * (rx + lw), lidY + ry + lw * 2);
    setColor(cr, shade(p.body, 1.05));
    cairo_fill(cr);
    cairo_restore(cr);
    // The lid's edge, with a couple of lashes.
    const double half = std::sqrt(std::max(0.0, 1 - (lidY / ry) * (lidY / ry))) * rx;
    cairo_move_to(cr, -half, lidY);
    cairo_curve_to(cr, -half * 0.5, lidY + lw, half * 0.5, lidY + lw, half, lidY);
    setColor(cr, ink());
    cairo_set_line_width(cr, lw * 1.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    ellipsePath(cr, 0, 0, rx, ry);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void sleepyEyes(cairo_t* cr, const KinEyes& k, int i) {
    constexpr double kClosed[] = {0.3, 0.55, 0.8, 1.0};
    lid(cr, k, k.far, kClosed[i]);
    lid(cr, k, k.near, kClosed[i]);
}

void spiral(cairo_t* cr) {
    const double c = 70;
    ellipsePath(cr, c, c, 66, 66);
    setColor(cr, hex(0xb58cff), 0.35);
    cairo_fill(cr);
    for (int arm = 0; arm < 2; ++arm) {
        cairo_move_to(cr, c, c);
        for (int s = 1; s <= 80; ++s) {
            const double a = s * 0.16 + arm * kPi, r = s * 0.78;
            cairo_line_to(cr, c + std::cos(a) * r, c + std::sin(a) * r);
        }
        setColor(cr, arm ? Rgb{1, 1, 1} : hex(0x7b4fd6), 0.9);
        cairo_set_line_width(cr, 7);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    star(cr, c, c, 9, hex(0xffd23a), 4, 2, 0.45);
}

void balloonZ(cairo_t* cr) {
    ellipsePath(cr, 40, 38, 34, 32);
    fillShaded(cr, hex(0xdff2ff), 4);
    cairo_move_to(cr, 30, 66);
    cairo_line_to(cr, 22, 78);
    cairo_line_to(cr, 42, 69);
    fillFlat(cr, hex(0xdff2ff), 3);
    shine(cr, 26, 22, 9, 6, 0.7);
    text(cr, "Z", 41, 40, 44, hex(0x3d5ad8), Align::Center, 3, ink());
}

[[maybe_unused]] const bool kRegistered = registerFrames("GamePlay02Atlas", [](FrameSink& s) {
    for (const auto& k : kKinEyes) {
        const std::string prefix = std::string("Dragon_Eye_") + kinName(k.kin) + "_";
        s.addAnimation(prefix, 4, kEye, kEye,
                       [k](cairo_t* cr, int i, int) { sleepyEyes(cr, k, i); });
    }
    s.add("Hypnotic_Effect", 140, 140, spiral);
    s.add("Text_Baloon_Z", 80, 80, balloonZ);
});

}  // namespace
