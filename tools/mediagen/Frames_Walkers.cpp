// The walking dragons and the stage 1 basics.
// "GamePlay01Atlas": Egg_<Kin> 70 x 88 (eight in a row at 100 px spacing, scaled 1.2, never
// touch); Smoke_Puff_0001..0006 120 x 120; the red and green walker frames.
// "DragonWalkCycleAtlas": the walker frames of all five kinds, Black_Smoke_Puff_0001..0004
// 160 x 160 (dense cloud to thin wisps) and Dragon_Brown_Burrow_Ground_0001..0004 140 x 70.
// Every walker frame is 150 x 130 with the dragon's centre at the frame's centre; frame
// counts: red jump 3, blue slide 4, green loop 4, brown burrow 5, black poof 3.
#include <algorithm>
#include <cmath>
#include <string>

#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

constexpr int kW = 150, kH = 130;
constexpr double kCx = 75, kCy = 65, kSize = 110;
constexpr double kGround = kCy + kSize / 2;

void redJump(cairo_t* cr, int i, int) {
    DragonLook look;
    if (i == 0) {  // crouch
        look.squashY = 0.8;
        look.squashX = 1.12;
        look.legs = 0.6;
        look.eyes = Eyes::Happy;
    } else if (i == 1) {  // take-off, stretched
        look.squashY = 1.08;
        look.squashX = 0.92;
        look.wings = Wings::Mid;
        look.mouth = Mouth::Open;
        look.tilt = -0.1;
    } else {  // landing
        look.squashY = 0.92;
        look.squashX = 1.05;
        look.mouth = Mouth::Open;
    }
    dragon(cr, kCx, kCy, kSize, Kin::Red, look);
}

void blueSlide(cairo_t* cr, int i, int) {
    DragonLook look;
    double cy = kCy;
    if (i == 1) {
        look.tilt = 0.18;
        look.squashY = 0.92;
    } else if (i == 2) {
        look.tilt = 0.3;
        look.legs = 0.3;
        look.squashY = 0.85;
        look.squashX = 1.1;
        look.eyes = Eyes::Happy;
        look.mouth = Mouth::Open;
        cy += 8;
        speedLines(cr, 30, 85, 50, 4);
    } else if (i == 3) {
        look.tilt = -0.08;
        look.mouth = Mouth::Open;
    }
    dragon(cr, kCx, cy, kSize, Kin::Blue, look);
    if (i == 2) {
        // Skid puffs at the feet.
        smokePuff(cr, 30, kGround - 6, 12, 0.3);
        smokePuff(cr, 50, kGround - 2, 9, 0.5);
    }
}

void greenLoop(cairo_t* cr, int i, int) {
    DragonLook look;
    if (i == 0) {
        dragon(cr, kCx, kCy, kSize, Kin::Green, look);
        return;
    }
    if (i == 3) {
        look.squashY = 0.9;
        look.mouth = Mouth::Open;
        look.eyes = Eyes::Happy;
        dragon(cr, kCx, kCy, kSize, Kin::Green, look);
        return;
    }
    look.pose = Pose::Ball;
    look.tilt = i == 1 ? 0.4 : 2.4;
    if (i == 2) speedLines(cr, 28, 70, 70, 4);
    dragon(cr, kCx, kCy + 6, kSize * (i == 1 ? 0.95 : 1.0), Kin::Green, look);
}

void hole(cairo_t* cr, double w) {
    ellipsePath(cr, kCx, kGround - 4, w / 2, w * 0.14);
    fillFlat(cr, hex(0x4a2c14), 3);
}

void mound(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, kCx - w / 2, kGround);
    cairo_curve_to(cr, kCx - w * 0.3, kGround - h, kCx + w * 0.3, kGround - h, kCx + w / 2,
                   kGround);
    cairo_close_path(cr);
    fillShaded(cr, hex(0x8a5a30), 3.5);
    Rng rng(static_cast<std::uint32_t>(w + h));
    for (int i = 0; i < 4; ++i) {
        ellipsePath(cr, kCx + rng.range(-0.3, 0.3) * w, kGround - rng.range(0.2, 0.6) * h, 3, 2.5);
        setColor(cr, hex(0x5a3818));
        cairo_fill(cr);
    }
}

// Clods of earth in a fan below (cx, cy), flung out by up to `spread`.
void clods(cairo_t* cr, double cx, double cy, double spread, int n, std::uint32_t seed) {
    Rng rng(seed);
    for (int k = 0; k < n; ++k) {
        const double a = -kPi * (0.05 + 0.9 * k / std::max(1, n - 1)) + rng.range(-0.2, 0.2);
        const double r = spread * rng.range(0.5, 1.0);
        const double s = rng.range(3.5, 6.5);
        ellipsePath(cr, cx + std::cos(a) * r * 1.5, cy - std::sin(a) * r * 0.5, s, s * 0.8);
        fillFlat(cr, hex(0x5a3818), 2);
    }
}

// Frames 1 to 3 stay above the ground, so that a burrow played from its
// first frame also shows the dragon springing out of the ground and landing:
// 1 standing, 2 crouched in a puff of dust, 3 in the leap with clods
// falling off; 4 diving head first into its hole, 5 only the mound.
void brownBurrow(cairo_t* cr, int i, int) {
    DragonLook look;
    look.mouth = Mouth::Grin;
    if (i == 0) {
        dragon(cr, kCx, kCy, kSize, Kin::Brown, look);
        return;
    }
    if (i == 1) {
        look.squashY = 0.82;
        look.squashX = 1.12;
        look.legs = 0.6;
        look.eyes = Eyes::Happy;
        dragon(cr, kCx, kCy, kSize, Kin::Brown, look);
        // Dust kicked up at its feet.
        smokePuff(cr, kCx - 46, kGround - 8, 11, 0.3, hex(0xc8a070));
        smokePuff(cr, kCx + 44, kGround - 6, 9, 0.4, hex(0xc8a070));
        return;
    }
    if (i == 2) {
        look.squashY = 1.08;
        look.squashX = 0.9;
        look.legs = 0.2;
        look.wings = Wings::Up;
        look.mouth = Mouth::Open;
        look.tilt = -0.12;
        dragon(cr, kCx, kCy - 4, kSize, Kin::Brown, look);
        // Earth still falling off it, thinning out below its feet.
        clods(cr, kCx, kGround - 22, 46, 8, 42);
        return;
    }
    if (i == 4) {
        mound(cr, 90, 26);
        return;
    }
    // Diving in: the dragon is cut at the ground, head first.
    hole(cr, 110);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kW, kGround - 6);
    cairo_clip(cr);
    look.tilt = 0.6;
    look.eyes = Eyes::Closed;
    dragon(cr, kCx, kCy + 52, kSize, Kin::Brown, look);
    cairo_restore(cr);
    mound(cr, 94, 24);
}

void brownGround(cairo_t* cr, int i, int) {
    // 140 x 70: the mound at the bottom centre with clods flying out.
    const double cx = 70, base = 66;
    const double w = 60 + i * 10;
    cairo_move_to(cr, cx - w / 2, base);
    cairo_curve_to(cr, cx - w * 0.3, base - 22, cx + w * 0.3, base - 22, cx + w / 2, base);
    cairo_close_path(cr);
    fillShaded(cr, hex(0x8a5a30), 3.5);
    const double spread = 0.4 + i * 0.25;
    for (int k = 0; k < 6; ++k) {
        const double a = -kPi * (0.15 + 0.7 * k / 5.0);
        const double r = 20 + spread * 34;
        const double x = cx + std::cos(a) * r * 1.4, y = base - 16 + std::sin(a) * r * 0.9;
        if (i == 0 && k % 2) continue;
        ellipsePath(cr, x, y + i * i * 2.0, 5 + (k % 3), 4 + (k % 2));
        fillFlat(cr, hex(0x7a4a22), 2.5);
    }
}

void blackPoof(cairo_t* cr, int i, int) {
    DragonLook look;
    look.mouth = Mouth::Grin;
    if (i == 0) {
        dragon(cr, kCx, kCy, kSize, Kin::Black, look);
        return;
    }
    if (i == 1) {
        cairo_push_group(cr);
        look.eyes = Eyes::Happy;
        dragon(cr, kCx, kCy + 8, kSize * 0.75, Kin::Black, look);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.7);
        smokePuff(cr, kCx - 30, kCy + 30, 22, 0.2, hex(0x8a80b0));
        smokePuff(cr, kCx + 32, kCy + 24, 18, 0.3, hex(0x8a80b0));
        return;
    }
    // Gone: a few sparkles where it stood.
    for (int k = 0; k < 4; ++k)
        star(cr, kCx - 30 + k * 20, kCy + 10 + (k % 2) * 24, 8, hex(0xc8b8ff), 4, 2, 0.4);
}

void blackSmoke(cairo_t* cr, int i, int n) {
    const double t = n > 1 ? static_cast<double>(i) / (n - 1) : 0;
    smokePuff(cr, 80, 84, 58 + t * 12, t, hex(0x6d62a0));
    if (i < 2) smokePuff(cr, 80, 70, 34, t + 0.2, hex(0x9a90c8));
}

void puff(cairo_t* cr, int i, int n) {
    const double t = n > 1 ? static_cast<double>(i) / (n - 1) : 0;
    smokePuff(cr, 60, 60, 30 + t * 22, t);
    for (int k = 0; k < 4; ++k) {
        const double a = k * kPi / 2 + 0.6, r = 24 + t * 28;
        star(cr, 60 + std::cos(a) * r, 60 + std::sin(a) * r, 6 * (1 - t * 0.6), hex(0xffd23f), 4,
             1.5, 0.4);
    }
}

void walkers(FrameSink& s, bool allKinds) {
    s.addAnimation("Dragon_Red_Jump_Cut_", 3, kW, kH, redJump);
    s.addAnimation("Dragon_Green_Loop_Cut_", 4, kW, kH, greenLoop);
    if (!allKinds) return;
    s.addAnimation("Dragon_Blue_Slide_Cut_", 4, kW, kH, blueSlide);
    s.addAnimation("Dragon_Brown_Burrow_Cut_", 5, kW, kH, brownBurrow);
    s.addAnimation("Dragon_Black_Poof_Cut_", 3, kW, kH, blackPoof);
    s.addAnimation("Black_Smoke_Puff_", 4, 160, 160, blackSmoke);
    s.addAnimation("Dragon_Brown_Burrow_Ground_", 4, 140, 70, brownGround);
}

[[maybe_unused]] const bool kStage1 = registerFrames("GamePlay01Atlas", [](FrameSink& s) {
    for (Kin k : kAllKin)
        s.add(std::string("Egg_") + kinName(k), 70, 88,
              [k](cairo_t* cr) { egg(cr, 35, 44, 62, 80, k); });
    s.addAnimation("Smoke_Puff_", 6, 120, 120, puff);
    walkers(s, false);
});

[[maybe_unused]] const bool kWalkCycle =
    registerFrames("DragonWalkCycleAtlas", [](FrameSink& s) { walkers(s, true); });

// Stages 4 and 5 are announced only; their atlases hold a few pictures of what is coming.
[[maybe_unused]] const bool kStage4 = registerFrames("GamePlay04Atlas", [](FrameSink& s) {
    s.add("Egg_Frozen", 70, 88, [](cairo_t* cr) {
        egg(cr, 35, 44, 62, 80, Kin::Blue);
        eggPath(cr, 35, 44, 66, 84);
        setColor(cr, Rgb{0.9, 0.97, 1}, 0.45);
        cairo_fill(cr);
    });
    s.add("Snow_Tree", 120, 170, [](cairo_t* cr) { tree(cr, 60, 166, 160, hex(0x3d7f6a), true); });
});

[[maybe_unused]] const bool kStage5 = registerFrames("GamePlay05Atlas", [](FrameSink& s) {
    s.add("Egg_Lava", 70, 88,
          [](cairo_t* cr) { egg(cr, 35, 44, 62, 80, Kin::Red, EggState::CrackBig); });
    s.add("Lava_Flame", 80, 110, [](cairo_t* cr) { flame(cr, 40, 106, 70, 100, 0.4); });
});

}  // namespace
