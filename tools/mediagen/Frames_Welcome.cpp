// "WelcomeAtlas" (title, hill and the five hopping dragons) and "StageAtlas" (island icons).
// Sizes: Dragon_* 200 x 210 (feet on the bottom edge, facing left); HillForeground
// 778 x 380 (its crest runs under each dragon's feet at their resting places);
// SliderButton 300 x 100; HeadlineTag 430 x 170; the title word "HeadlineText" 440 x 90.
// Icon_Level_0s 150 x 210 (badge on a post, bottom centre is the landing spot);
// Icon_Lock 70 x 80.
#include <cmath>
#include <string>

#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

struct Pt {
    double x, y;
};
Pt lerp(Pt a, Pt b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Where the hill's left end curves down to the bottom edge: the crest's first
// curve, (-10, 262) (60, 248) (150, 225) (244, 172), is kept from this point on.
constexpr double kShoulderT = 0.25;

// Crest of the welcome hill in its own coordinates. The picture's left edge
// stands in the open on the welcome screen, so the hill does not run out of
// the picture there: its end rounds down to the bottom edge instead.
void hillCrest(cairo_t* cr) {
    const Pt p0{-10, 262}, p1{60, 248}, p2{150, 225}, p3{244, 172};
    // De Casteljau split of the first curve at kShoulderT.
    const Pt a = lerp(p0, p1, kShoulderT), b = lerp(p1, p2, kShoulderT),
             c = lerp(p2, p3, kShoulderT);
    const Pt d = lerp(a, b, kShoulderT), e = lerp(b, c, kShoulderT);
    const Pt join = lerp(d, e, kShoulderT);
    // The shoulder leaves the bottom upright and meets the crest along its tangent.
    const double tx = e.x - d.x, ty = e.y - d.y, len = std::hypot(tx, ty);
    cairo_move_to(cr, 3, 384);
    cairo_curve_to(cr, 3, 310, join.x - 30 * tx / len, join.y - 30 * ty / len, join.x, join.y);
    cairo_curve_to(cr, e.x, e.y, c.x, c.y, p3.x, p3.y);
    cairo_curve_to(cr, 320, 128, 350, 70, 430, 50);
    cairo_curve_to(cr, 500, 36, 560, 52, 620, 58);
    cairo_curve_to(cr, 680, 64, 730, 70, 790, 80);
}

[[maybe_unused]] const bool kWelcome = registerFrames("WelcomeAtlas", [](FrameSink& s) {
    for (Kin k : kAllKin) {
        s.add(std::string("Dragon_") + kinName(k), 200, 210, [k](cairo_t* cr) {
            DragonLook look;
            look.facing = -1;
            look.eyes = Eyes::Open;
            look.mouth = k == Kin::Black ? Mouth::Grin : Mouth::Smile;
            look.lookX = 0.4;
            dragon(cr, 86, 114, 185, k, look);
        });
    }
    s.add("HillForeground", 778, 380, [](cairo_t* cr) {
        hillCrest(cr);
        cairo_line_to(cr, 790, 390);
        cairo_line_to(cr, 3, 390);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 40, 0, 380);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.52, 0.82, 0.32);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.33, 0.62, 0.2);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        setColor(cr, ink());
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        // Grass along the crest hides the dragons' toes.
        Rng rng(91);
        for (int i = 0; i < 40; ++i) {
            double t = i / 39.0;
            double x = -5 + t * 790;
            if (x < 50) continue;  // the shoulder: the crest begins further right
            double y = x < 244   ? 262 - (x + 10) / 254 * 90
                       : x < 430 ? 172 - (x - 244) / 186 * 122
                       : x < 620 ? 50 + (x - 430) / 190 * 8
                                 : 58 + (x - 620) / 170 * 22;
            grassTuft(cr, x, y + 8, rng.range(14, 22), hex(0x6cc040));
        }
        for (int i = 0; i < 14; ++i) {
            double x = rng.range(40, 760), y = rng.range(200, 370);
            if (x > 70 && y > 262 - x * 0.3 + 40)
                flower(cr, x, y, 9, i % 2 ? hex(0xffffff) : hex(0xffe14d));
        }
        rock(cr, 700, 200, 70, 40);
    });
    s.add("SliderButton", 300, 100, [](cairo_t* cr) {
        roundedRect(cr, 3, 3, 294, 94, 30);
        fillShaded(cr, hex(0xb0723c), 5);
        roundedRect(cr, 14, 12, 272, 76, 22);
        fillFlat(cr, hex(0x8a5428), 3);
    });
    s.add("HeadlineTag", 430, 170, [](cairo_t* cr) {
        roundedRect(cr, 10, 20, 410, 130, 40);
        fillShaded(cr, hex(0x7a3cc8), 6);
        flame(cr, 52, 128, 56, 84, 0.2);
        egg(cr, 382, 86, 48, 62, Kin::Red, EggState::CrackSmall, 0.2);
        title(cr, "EMBERKIN", 216, 86, 60, hex(0xffe45c), hex(0xff6a2a));
    });
    s.add("HeadlineText", 440, 90, [](cairo_t* cr) {
        title(cr, "DRAGON GAMES!", 220, 45, 50, hex(0xbff0ff), hex(0x3d8fe8));
    });
});

const Rgb kStageColors[5] = {hex(0x58c43a), hex(0xff9a1f), hex(0x2fae8a), hex(0x7fb8e8),
                             hex(0xd0503a)};

// The emblem of a stage inside a circle of radius r centred at (cx, cy).
void stageEmblem(cairo_t* cr, int stage, double cx, double cy, double r) {
    cairo_save(cr);
    ellipsePath(cr, cx, cy, r, r);
    cairo_clip(cr);
    cairo_translate(cr, cx - r, cy - r);
    const Land lands[5] = {Land::Meadow, Land::Hills, Land::Forest, Land::Snow, Land::Volcano};
    landscape(cr, 2 * r, 2 * r, lands[stage - 1], 0.55, 900 + stage);
    switch (stage) {
        case 1:
            egg(cr, r, r * 1.15, r * 0.7, r * 0.88, Kin::Red);
            break;
        case 2: {
            DragonLook look;
            look.pose = Pose::Fly;
            look.wings = Wings::Up;
            look.legs = 0.2;
            dragon(cr, r, r * 1.05, r * 1.1, Kin::Blue, look);
            break;
        }
        case 3:
            stump(cr, r, r * 1.6, r * 0.8, r * 0.5);
            break;
        default:
            break;
    }
    cairo_restore(cr);
}

[[maybe_unused]] const bool kStage = registerFrames("StageAtlas", [](FrameSink& s) {
    for (int stage = 1; stage <= 5; ++stage) {
        s.add("Icon_Level_0" + std::to_string(stage), 150, 210, [stage](cairo_t* cr) {
            // Post.
            roundedRect(cr, 63, 120, 24, 86, 6);
            fillShaded(cr, hex(0x8b5a2b), 4);
            ellipsePath(cr, 75, 204, 34, 6);
            setColor(cr, Rgb{0, 0, 0}, 0.2);
            cairo_fill(cr);
            // Badge.
            ellipsePath(cr, 75, 70, 64, 64);
            fillShaded(cr, kStageColors[stage - 1], 5);
            stageEmblem(cr, stage, 75, 70, 52);
            ellipsePath(cr, 75, 70, 52, 52);
            setColor(cr, ink());
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            // Number ribbon.
            roundedRect(cr, 35, 122, 80, 44, 14);
            fillShaded(cr, hex(0xffd23f), 4);
            label(cr, std::to_string(stage), 75, 143, 38);
        });
    }
    s.add("Icon_Lock", 70, 80, [](cairo_t* cr) { lock(cr, 35, 40, 76); });
});

}  // namespace
