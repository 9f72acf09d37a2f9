// The tutorial pictures: each shows how its level is played. They sit on the tutorial
// panel below the instruction, their top left corners between x 330..790 and y 260..500.
// Sizes by how many pictures a level shows: one 540 x 300; two 270 x 300; three 180 x 280;
// four 135 x 260; stage 3 level 3 shows "Tutorial_S03L03a" 240 x 300 between two copies of
// "Tutorial_S03L03b" 150 x 240 (the left one mirrored).
#include <cmath>
#include <functional>
#include <string>

#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

// A picture card: a rounded window onto the stage's landscape with an ink border.
void card(FrameSink& s, const std::string& name, int w, int h, Land land,
          std::function<void(cairo_t*, double, double)> paint) {
    // Everything is captured by copy, name included, so the painter does not depend on card()'s
    // arguments still being alive when it runs.
    s.add(name, w, h, [w, h, land, paint, name](cairo_t* cr) {
        roundedRect(cr, 4, 4, w - 8, h - 8, 22);
        cairo_save(cr);
        // Clipping also clears the current path, which is why the same rectangle is built again
        // for the border. Until the restore, whatever a painter draws past the window is cut off,
        // so scenes may run over the edge on purpose.
        cairo_clip(cr);
        // The last argument depends only on the name's length and the card size, so it is the same
        // on each run. "Tutorial_S01L01" gives 15 * 31 + 540 + 300 = 1305, and so does any other
        // 15-letter name at that size.
        landscape(cr, w, h, land, 0.42, static_cast<std::uint32_t>(name.size() * 31 + w + h));
        // The size is passed on, but the painters below leave both parameters unnamed and use
        // fixed coordinates. Changing a card's width or height therefore means reworking its scene
        // by hand.
        paint(cr, w, h);
        cairo_restore(cr);
        // The border comes after the restore: inside the clip only the inner half of the line
        // would show, and the scene could paint over it. Centred 4 px from the edge and 6 px wide,
        // it covers 1..7.
        roundedRect(cr, 4, 4, w - 8, h - 8, 22);
        setColor(cr, ink());
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    });
}

// The size is the disc's diameter and the glyph takes 0.6 of it: 60 gives a 60 px disc with a 36
// px mark. cross() uses the same proportions, so the two badges match.
void tick(cairo_t* cr, double cx, double cy, double size) {
    ellipsePath(cr, cx, cy, size / 2, size / 2);
    fillShaded(cr, hex(0x58c43a), 4);
    glyph(cr, Glyph::Yes, cx, cy, size * 0.6);
}

void cross(cairo_t* cr, double cx, double cy, double size) {
    ellipsePath(cr, cx, cy, size / 2, size / 2);
    fillShaded(cr, hex(0xf0503a), 4);
    glyph(cr, Glyph::No, cx, cy, size * 0.6);
}

// Each letter's offset is a fraction of the first one's size, so the trail keeps its shape at any
// scale. Size 34 at (110, 110) puts the others at (130.4, 89.6) with size 23.8 and at (144, 74.3)
// with size 17.
void zzz(cairo_t* cr, double x, double y, double size) {
    label(cr, "Z", x, y, size, hex(0xbfe3ff));
    label(cr, "z", x + size * 0.6, y - size * 0.6, size * 0.7, hex(0xbfe3ff));
    label(cr, "z", x + size * 1.0, y - size * 1.05, size * 0.5, hex(0xbfe3ff));
}

void burst(cairo_t* cr, double cx, double cy, double r) {
    star(cr, cx, cy, r, hex(0xffe45c), 8, 3, 0.55);
}

// Sets nothing but the facing; pose, eyes, mouth and the rest keep DragonLook's defaults, and
// callers adjust the returned copy.
DragonLook looking(int facing = 1) {
    DragonLook l;
    l.facing = facing;
    return l;
}

DragonLook flying(int facing = 1) {
    DragonLook l;
    l.facing = facing;
    l.pose = Pose::Fly;
    l.wings = Wings::Up;
    l.legs = 0.2;
    l.eyes = Eyes::Happy;
    l.mouth = Mouth::Open;
    return l;
}

// The stem and leaf stand above the circle, so a fruit needs 1.4 r of room over its centre, not
// just r.
void fruit(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    ellipsePath(cr, cx, cy, r, r);
    fillShaded(cr, c, 3.5);
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx + r * 0.2, cy - r * 1.4);
    setColor(cr, hex(0x6b3a1a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    ellipsePath(cr, cx + r * 0.45, cy - r * 1.25, r * 0.35, r * 0.18);
    fillFlat(cr, hex(0x58c43a), 2);
}

// A trapezoid as wide as w at the rim, 0.76 w at the base and 0.55 w high. For w 120 and top 190
// the rim is 120 px wide and the base 91.2 px, at y 256.
void basket(cairo_t* cr, double cx, double top, double w) {
    cairo_move_to(cr, cx - w / 2, top);
    cairo_line_to(cr, cx + w / 2, top);
    cairo_line_to(cr, cx + w * 0.38, top + w * 0.55);
    cairo_line_to(cr, cx - w * 0.38, top + w * 0.55);
    cairo_close_path(cr);
    fillShaded(cr, hex(0xc98a4c), 4);
    setColor(cr, hex(0x8a5428));
    cairo_set_line_width(cr, 3);
    // The three slats shorten by 0.05 w per step on each side, faster than the walls close in, so
    // their ends stay inside. For w 120 they lie 16.8, 33.6 and 50.4 px below the rim.
    for (int i = 1; i < 4; ++i) {
        cairo_move_to(cr, cx - w / 2 + w * 0.05 * i, top + w * 0.14 * i);
        cairo_line_to(cr, cx + w / 2 - w * 0.05 * i, top + w * 0.14 * i);
    }
    cairo_stroke(cr);
}

// The fuse is drawn before the body because it starts inside the circle, at (0.5 r, -0.8 r) from
// the centre, and the body has to hide that end. The spark sits on the other end, r + fuse above
// the centre: with r 55, fuse 80 and centre y 200 that is y 65.
void bomb(cairo_t* cr, double cx, double cy, double r, double fuse) {
    cairo_move_to(cr, cx + r * 0.5, cy - r * 0.8);
    cairo_curve_to(cr, cx + r * 0.8, cy - r * 0.8 - fuse * 0.5, cx + r * 0.2, cy - r * 0.9 - fuse,
                   cx + r * 0.6, cy - r - fuse);
    tube(cr, 6, hex(0xe0c080), 2.5);
    star(cr, cx + r * 0.6, cy - r - fuse, 10, hex(0xffd23f), 6, 2, 0.5);
    ellipsePath(cr, cx, cy, r, r);
    fillShaded(cr, hex(0x3a3a4a), 4);
    shine(cr, cx - r * 0.35, cy - r * 0.35, r * 0.25, r * 0.18, 0.5);
}

// Stacks upwards, so kinds[0] is the lowest block. The array must hold at least n entries, as
// nothing here checks it; n of 0 draws nothing. For w 70 and bottom 215 each block is 42 high and
// the three tops are at 173, 131 and 89.
void totem(cairo_t* cr, double cx, double bottom, double w, const Kin* kinds, int n) {
    const double h = w * 0.6;
    for (int i = 0; i < n; ++i) {
        const double top = bottom - (i + 1) * h;
        roundedRect(cr, cx - w / 2, top, w, h, w * 0.15);
        fillShaded(cr, palette(kinds[i]).body, 3.5);
        eye(cr, cx - w * 0.2, top + h * 0.45, h * 0.45, Eyes::Open);
        eye(cr, cx + w * 0.2, top + h * 0.45, h * 0.45, Eyes::Open);
    }
}

// As with the other atlases, the initialiser does the work during static initialisation. The scene
// lambdas capture nothing unless they need a value from outside, and then they take it by copy.
[[maybe_unused]] const bool kStage1 = registerFrames("Tutorial01Atlas", [](FrameSink& s) {
    const Land L = Land::Meadow;
    card(s, "Tutorial_S01L01", 540, 300, L, [](cairo_t* cr, double, double) {
        // Two rows of six with the cell at column 3, row 0 left out, which makes 11 eggs. The gap
        // is at (310, 150), exactly where the puff goes. Adding 3 per row shifts the colours, so
        // the eggs of one column differ: column 4 uses index 4 above and 7 % 5 = 2 below.
        for (int c = 0; c < 6; ++c)
            for (int r = 0; r < 2; ++r)
                if (!(c == 3 && r == 0))
                    egg(cr, 70 + c * 80, 150 + r * 95, 52, 66, kAllKin[(c + r * 3) % 5]);
        smokePuff(cr, 310, 150, 40, 0.35);
        hand(cr, 318, 168, 110, -0.2);
    });
    card(s, "Tutorial_S01L02", 540, 300, L, [](cairo_t* cr, double, double) {
        egg(cr, 110, 190, 70, 88, Kin::Blue);
        hand(cr, 118, 215, 100, -0.2);
        arrow(cr, 170, 150, 360, 170, hex(0xffd23f), 16, -60);
        nestBack(cr, 430, 215, 150, palette(Kin::Blue).body);
        nestFront(cr, 430, 215, 150, palette(Kin::Blue).body);
    });
    card(s, "Tutorial_S01L03", 540, 300, L, [](cairo_t* cr, double, double) {
        nestBack(cr, 75, 230, 110, palette(Kin::Red).body);
        nestFront(cr, 75, 230, 110, palette(Kin::Red).body);
        dragon(cr, 250, 200, 140, Kin::Red, looking());
        egg(cr, 460, 225, 56, 70, Kin::Red, EggState::Plain, 0.3);
        // The two arrow colours separate the two legs of the trip: yellow leads from the dragon to
        // the egg, blue from the egg back to the nest. Nest, dragon and egg share one Kin to show
        // that they belong together.
        arrow(cr, 310, 110, 430, 150, hex(0xffd23f), 12, -30);
        arrow(cr, 410, 95, 120, 150, hex(0x7fd0ff), 12, -70);
        hand(cr, 258, 190, 90, 0.1);
    });
    card(s, "Tutorial_S01L04", 540, 300, L, [](cairo_t* cr, double, double) {
        egg(cr, 150, 175, 130, 165, Kin::Red, EggState::Dirty);
        hand(cr, 170, 165, 110, -0.5);
        cairo_move_to(cr, 90, 110);
        // A zigzag for the rubbing movement: even steps go to y 100 and odd ones to 130, so the
        // points run (100, 100), (120, 130) and on to (200, 130).
        for (int i = 0; i < 6; ++i) cairo_line_to(cr, 100 + i * 20, i % 2 ? 130 : 100);
        setColor(cr, hex(0xffd23f));
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
        arrow(cr, 250, 175, 320, 175, hex(0xffd23f), 16);
        egg(cr, 410, 175, 130, 165, Kin::Red);
        star(cr, 480, 100, 18, hex(0xffe45c));
        star(cr, 345, 250, 12, hex(0xffe45c));
    });
    card(s, "Tutorial_S01L05a", 270, 300, L, [](cairo_t* cr, double, double) {
        egg(cr, 135, 150, 110, 140, Kin::Green);
        hand(cr, 145, 170, 100, -0.2);
    });
    card(s, "Tutorial_S01L05b", 270, 300, L, [](cairo_t* cr, double, double) {
        dragon(cr, 135, 170, 170, Kin::Green, looking(-1));
        tick(cr, 215, 70, 60);
    });
    // The three cards tell one story: the black dragon sleeps, a green one carries an egg past,
    // and the black one is awake under a cross. The egg in the middle card is Kin::Black to tie it
    // to the sleeper.
    card(s, "Tutorial_S01L06a", 180, 280, L, [](cairo_t* cr, double, double) {
        DragonLook l;
        l.pose = Pose::Sleep;
        l.eyes = Eyes::Closed;
        l.facing = -1;
        dragon(cr, 90, 200, 120, Kin::Black, l);
        zzz(cr, 110, 110, 34);
    });
    card(s, "Tutorial_S01L06b", 180, 280, L, [](cairo_t* cr, double, double) {
        DragonLook l = looking(-1);
        l.walk = 0.8;
        dragon(cr, 95, 190, 120, Kin::Green, l);
        egg(cr, 60, 235, 40, 50, Kin::Black);
        arrow(cr, 150, 90, 40, 90, hex(0xffd23f), 12);
    });
    card(s, "Tutorial_S01L06c", 180, 280, L, [](cairo_t* cr, double, double) {
        DragonLook l;
        l.eyes = Eyes::Angry;
        l.mouth = Mouth::Open;
        l.facing = -1;
        dragon(cr, 90, 180, 130, Kin::Black, l);
        cross(cr, 135, 70, 54);
    });
    card(s, "Tutorial_S01L07", 540, 300, L, [](cairo_t* cr, double, double) {
        egg(cr, 170, 170, 120, 150, Kin::Red, EggState::CrackSmall);
        hand(cr, 180, 180, 110, 0);
        // The meter with its good zone.
        roundedRect(cr, 380, 40, 54, 230, 20);
        fillShaded(cr, hex(0x5a3a1a), 4);
        // The green zone covers y 80..140 and the orange one continues from 140 to 258. The arrow
        // ends at y 115, inside the green, so it has to move along if the zone does.
        roundedRect(cr, 392, 80, 30, 60, 8);
        fillFlat(cr, hex(0x58c43a), 3);
        roundedRect(cr, 392, 140, 30, 118, 8);
        fillFlat(cr, hex(0xffb31f), 3);
        arrow(cr, 470, 250, 470, 115, hex(0xffd23f), 14);
        label(cr, "LET GO!", 300, 60, 30);
    });
    card(s, "Tutorial_S01L08_L09a", 270, 300, L, [](cairo_t* cr, double, double) {
        egg(cr, 135, 165, 120, 150, Kin::Blue, EggState::CrackBig);
        hand(cr, 160, 190, 95, -0.2);
        burst(cr, 70, 80, 24);
    });
    card(s, "Tutorial_S01L08_L09b", 270, 300, L, [](cairo_t* cr, double, double) {
        egg(cr, 135, 175, 130, 160, Kin::Blue, EggState::Hatched);
        star(cr, 50, 70, 16, hex(0xffe45c));
        star(cr, 225, 90, 20, hex(0xffe45c));
    });
    card(s, "Tutorial_S01L10", 540, 300, L, [](cairo_t* cr, double, double) {
        DragonLook l = flying();
        dragon(cr, 270, 150, 140, Kin::Red, l);
        // The bag under the dragon.
        cairo_move_to(cr, 230, 205);
        cairo_curve_to(cr, 225, 270, 315, 270, 310, 205);
        cairo_close_path(cr);
        fillShaded(cr, hex(0xc98a4c), 4);
        egg(cr, 110, 70, 40, 50, Kin::Green, EggState::Plain, 0.5);
        egg(cr, 440, 110, 40, 50, Kin::Blue, EggState::Plain, -0.4);
        arrow(cr, 190, 270, 70, 270, hex(0xffd23f), 14);
        arrow(cr, 350, 270, 470, 270, hex(0xffd23f), 14);
    });
});

[[maybe_unused]] const bool kStage2 = registerFrames("Tutorial02Atlas", [](FrameSink& s) {
    const Land L = Land::Hills;
    const Kin racers[3] = {Kin::Red, Kin::Blue, Kin::Green};
    for (int i = 0; i < 3; ++i) {
        // Gives the suffixes a, b and c for i 0 to 2; the finish with suffix d is a separate card
        // after the loop.
        const std::string name = std::string("Tutorial_S02L01") + static_cast<char>('a' + i);
        // Both i and the array live only as long as the registration lambda and the loop, so the
        // painter gets its own copies; references could dangle.
        card(s, name, 135, 260, L, [i, racers](cairo_t* cr, double, double) {
            DragonLook l;
            if (i == 2) {
                l.pose = Pose::Ball;
                l.tilt = 1.5;
            }
            if (i == 0) l.squashY = 1.05;
            dragon(cr, 70, 160, 95, racers[i], l);
            hand(cr, 80, 170, 70, -0.2);
            arrow(cr, 25, 240, 110, 240, hex(0xffd23f), 10);
        });
    }
    card(s, "Tutorial_S02L01d", 135, 260, L, [](cairo_t* cr, double, double) {
        cairo_save(cr);
        // Builds a chequered strip four cells wide, from x 50 to 90, out of 10 x 20 cells. Odd
        // rows shift by one cell: y 40 starts at x 50, y 60 at x 60. The cells form one path with
        // one fill, and the landscape shows through the gaps. The last row runs to 260 and is
        // trimmed by the card's window.
        for (int y = 40; y < 260; y += 20)
            for (int x = 50; x < 90; x += 20) {
                cairo_rectangle(cr, x + ((y / 20) % 2) * 10, y, 10, 20);
            }
        setColor(cr, ink());
        cairo_fill(cr);
        cairo_restore(cr);
        flag(cr, 60, 250, 200, hex(0xe8432e), "");
        tick(cr, 95, 220, 44);
    });
    card(s, "Tutorial_S02L02", 540, 300, L, [](cairo_t* cr, double, double) {
        dragon(cr, 180, 140, 130, Kin::Blue, flying());
        hand(cr, 190, 160, 100, 0.1);
        arrow(cr, 320, 260, 320, 50, hex(0xffd23f), 16);
        cloud(cr, 440, 70, 140);
        dragon(cr, 450, 220, 80, Kin::Red, looking(-1));
    });
    card(s, "Tutorial_S02L03a-L04a", 180, 280, L, [](cairo_t* cr, double, double) {
        cairo_save(cr);
        // The button is laid out in its own coordinates; the shift brings its axis from x 75 to
        // 90, the middle of the card. The hand comes after the restore and uses card coordinates
        // again.
        cairo_translate(cr, 15, 90);
        ellipsePath(cr, 75, 100, 68, 42);
        fillShaded(cr, hex(0x9aa4b0), 5);
        ellipsePath(cr, 75, 72, 56, 42);
        fillShaded(cr, hex(0xf0503a), 5);
        label(cr, "PUSH", 75, 70, 28);
        cairo_restore(cr);
        hand(cr, 100, 140, 110, 0);
    });
    card(s, "Tutorial_S02L03b", 180, 280, L, [](cairo_t* cr, double, double) {
        roundedRect(cr, 60, 30, 60, 220, 20);
        fillShaded(cr, hex(0x5a3a1a), 4);
        // The filling reaches only up to y 110 in a tube that starts at y 30, so the meter reads
        // as part full, with the flame at the top of the filling and the arrow showing it rise.
        roundedRect(cr, 70, 110, 40, 130, 12);
        fillShaded(cr, hex(0xff7a1a), 3);
        flame(cr, 90, 105, 50, 60, 0.3);
        arrow(cr, 150, 230, 150, 60, hex(0xffd23f), 12);
    });
    card(s, "Tutorial_S02L03c", 180, 280, L, [](cairo_t* cr, double, double) {
        tree(cr, 90, 260, 200);
        flame(cr, 70, 150, 60, 80, 0.1);
        flame(cr, 115, 130, 50, 70, 0.5);
        flame(cr, 90, 95, 44, 60, 0.8);
    });
    card(s, "Tutorial_S02L04b", 180, 280, L, [](cairo_t* cr, double, double) {
        flame(cr, 90, 250, 110, 140, 0.3);
        roundedRect(cr, 45, 110, 90, 50, 24);
        fillShaded(cr, hex(0xd05a4a), 4);
        ellipsePath(cr, 135, 135, 12, 16);
        fillShaded(cr, hex(0xfff1c9), 3);
        label(cr, "NOW!", 90, 50, 34);
    });
    card(s, "Tutorial_S02L04c", 180, 280, L, [](cairo_t* cr, double, double) {
        // The same kind of bar as in Tutorial_S02L04b, now brown and without the fire, so the two
        // cards read as before and after.
        roundedRect(cr, 40, 130, 100, 56, 26);
        fillShaded(cr, hex(0x9a5a2a), 4);
        ellipsePath(cr, 140, 158, 13, 18);
        fillShaded(cr, hex(0xfff1c9), 3);
        star(cr, 50, 90, 16, hex(0xffe45c));
        star(cr, 130, 80, 20, hex(0xffe45c));
        tick(cr, 90, 230, 54);
    });
    card(s, "Tutorial_S02L05", 540, 300, L, [](cairo_t* cr, double, double) {
        // A winding river.
        cairo_move_to(cr, -10, 80);
        // The curve starts at x -10 and ends at 560, outside the 540 px card, so the river's ends
        // never show.
        cairo_curve_to(cr, 150, 60, 220, 230, 360, 200);
        cairo_curve_to(cr, 450, 180, 500, 120, 560, 140);
        setColor(cr, ink());
        cairo_set_line_width(cr, 76);
        // The path is kept for a second, narrower stroke on top. Ink at 76 under blue at 66 leaves
        // a 5 px bank on each side; in the other order the ink would cover the water.
        cairo_stroke_preserve(cr);
        setColor(cr, hex(0x4aa3f0));
        cairo_set_line_width(cr, 66);
        cairo_stroke(cr);
        dragon(cr, 200, 150, 100, Kin::Blue, looking());
        arrow(cr, 270, 230, 460, 130, hex(0xffd23f), 14, 40);
        hand(cr, 210, 160, 80, 0);
    });
    card(s, "Tutorial_S02L06a", 270, 300, L, [](cairo_t* cr, double, double) {
        dragon(cr, 60, 220, 90, Kin::Green, looking());
        arrow(cr, 80, 160, 230, 230, hex(0xffd23f), 12, -90);
        hand(cr, 70, 230, 70, 0);
    });
    card(s, "Tutorial_S02L06b", 270, 300, L, [](cairo_t* cr, double, double) {
        ellipsePath(cr, 135, 230, 80, 26);
        fillFlat(cr, hex(0xc8a060), 4);
        // Here the red mark is the landing spot the arrow points down to, not a sign for a mistake
        // as in cross().
        glyph(cr, Glyph::Close, 135, 228, 70, hex(0xf0503a));
        DragonLook l = looking();
        l.pose = Pose::Ball;
        dragon(cr, 135, 100, 90, Kin::Green, l);
        arrow(cr, 135, 150, 135, 195, hex(0xffd23f), 10);
    });
    card(s, "Tutorial_S02L07", 540, 300, L, [](cairo_t* cr, double, double) {
        rock(cr, 270, 290, 200, 120);
        DragonLook l;
        l.squashY = 0.85;
        l.mouth = Mouth::Open;
        dragon(cr, 270, 115, 110, Kin::Brown, l);
        burst(cr, 200, 180, 26);
        arrow(cr, 420, 80, 420, 250, hex(0xffd23f), 14);
        hand(cr, 290, 110, 80, 0.2);
    });
    card(s, "Tutorial_S02L08", 540, 300, L, [](cairo_t* cr, double, double) {
        for (int i = 0; i < 3; ++i) {
            ellipsePath(cr, 110 + i * 160, 230, 60, 18);
            fillFlat(cr, hex(0x3a2410), 4);
        }
        cairo_save(cr);
        // Cuts the dragon off at y 226, within the middle hole's 212..248, so it seems to rise out
        // of it. The holes must already be painted, and the restore has to come before the hand
        // and the burst or they would be cut as well.
        cairo_rectangle(cr, 0, 0, 540, 226);
        cairo_clip(cr);
        DragonLook l;
        l.mouth = Mouth::Grin;
        dragon(cr, 270, 190, 120, Kin::Black, l);
        cairo_restore(cr);
        hand(cr, 285, 170, 90, 0.1);
        burst(cr, 200, 100, 20);
    });
    card(s, "Tutorial_S02L09", 540, 300, L, [](cairo_t* cr, double, double) {
        ellipsePath(cr, 110, 120, 60, 60);
        fillShaded(cr, hex(0xffe9b0), 4);
        flame(cr, 110, 160, 60, 80, 0.2);
        arrow(cr, 180, 150, 270, 150, hex(0xffd23f), 14);
        dragon(cr, 380, 170, 150, Kin::Red, looking(-1));
        tick(cr, 470, 70, 56);
        hand(cr, 390, 180, 90, 0);
    });
    card(s, "Tutorial_S02L10", 540, 300, L, [](cairo_t* cr, double, double) {
        DragonLook l;
        l.pose = Pose::Sleep;
        l.eyes = Eyes::Closed;
        dragon(cr, 150, 220, 140, Kin::Blue, l);
        zzz(cr, 190, 120, 36);
        // Hypnotic swirl.
        cairo_move_to(cr, 390, 150);
        // The radius grows 1.4 px and the angle 0.35 rad per step, so one turn takes about 18
        // steps and the windings lie about 25 px apart, well clear of the 7 px line. The last
        // point, i = 59, has radius 82.6, or roughly 3.3 turns.
        for (int i = 1; i < 60; ++i) {
            const double a = i * 0.35, r = i * 1.4;
            cairo_line_to(cr, 390 + std::cos(a) * r, 150 + std::sin(a) * r);
        }
        setColor(cr, hex(0xa066e0));
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
        hand(cr, 400, 160, 90, 0);
    });
});

[[maybe_unused]] const bool kStage3 = registerFrames("Tutorial03Atlas", [](FrameSink& s) {
    const Land L = Land::Forest;
    card(s, "Tutorial_S03L01a", 180, 280, L, [](cairo_t* cr, double, double) {
        // The rope comes from above the visible window and ends at y 120, 6 px below the fruit's
        // top edge at 114. Because the fruit is painted later, it hides the end and no gap
        // appears.
        cairo_move_to(cr, 90, 0);
        cairo_line_to(cr, 90, 120);
        setColor(cr, hex(0x8a5428));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        fruit(cr, 90, 150, 36, hex(0xe8302a));
    });
    card(s, "Tutorial_S03L01b", 180, 280, L, [](cairo_t* cr, double, double) {
        cairo_move_to(cr, 90, 0);
        cairo_line_to(cr, 90, 90);
        // A second move starts a separate piece, which leaves the rope cut between y 90 and 120.
        // The burst is centred in that gap at 105.
        cairo_move_to(cr, 90, 120);
        cairo_line_to(cr, 90, 150);
        setColor(cr, hex(0x8a5428));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        burst(cr, 90, 105, 22);
        hand(cr, 100, 115, 100, -0.3);
    });
    card(s, "Tutorial_S03L01c", 180, 280, L, [](cairo_t* cr, double, double) {
        fruit(cr, 90, 90, 30, hex(0xff7a1a));
        arrow(cr, 90, 130, 90, 170, hex(0xffd23f), 10);
        basket(cr, 90, 190, 120);
    });
    card(s, "Tutorial_S03L02a", 270, 300, L, [](cairo_t* cr, double, double) {
        roundedRect(cr, 40, 50, 30, 220, 12);
        fillShaded(cr, hex(0x8b5a2b), 4);
        dragon(cr, 150, 110, 110, Kin::Red, looking());
        arrow(cr, 90, 250, 90, 80, hex(0xffd23f), 14);
        hand(cr, 60, 160, 80, -0.3);
    });
    card(s, "Tutorial_S03L02b", 270, 300, L, [](cairo_t* cr, double, double) {
        // Goes from the largest disc to the smallest, since each covers the middle of the one
        // before. The radii are 100, 75, 50 and 25, coloured red, white, red, white.
        for (int i = 0; i < 4; ++i) {
            ellipsePath(cr, 135, 150, 100 - i * 25, 100 - i * 25);
            fillShaded(cr, i % 2 ? Rgb{1, 1, 1} : hex(0xf0503a), 4);
        }
        flame(cr, 135, 170, 30, 44, 0.2);
    });
    card(s, "Tutorial_S03L03a", 240, 300, L, [](cairo_t* cr, double, double) {
        dragon(cr, 120, 150, 120, Kin::Blue, flying());
        arrow(cr, 120, 290, 120, 225, hex(0xffd23f), 12);
        hand(cr, 130, 165, 80, 0);
    });
    card(s, "Tutorial_S03L03b", 150, 240, L, [](cairo_t* cr, double, double) {
        for (int i = 0; i < 3; ++i) {
            cairo_save(cr);
            cairo_translate(cr, 75, 50 + i * 75);
            // A quarter turn to the left makes the flame's upward direction point left, and its
            // anchor (0, 40) lands at x 115. The unmirrored copy stands on the right, so its
            // flames point at the dragon in the middle. The rows are at y 50, 125 and 200.
            cairo_rotate(cr, -kPi / 2);
            flame(cr, 0, 40, 40, 80, i * 0.3);
            cairo_restore(cr);
        }
        speedLines(cr, 140, 120, 180, 5, -1);
    });
    card(s, "Tutorial_S03L04", 540, 300, L, [](cairo_t* cr, double, double) {
        DragonLook l;
        l.squashY = 1.06;
        l.wings = Wings::Mid;
        l.mouth = Mouth::Open;
        dragon(cr, 200, 110, 110, Kin::Green, l);
        arrow(cr, 130, 230, 280, 230, hex(0xffd23f), 10, -120);
        roundedRect(cr, 300, 220, 150, 50, 24);
        fillShaded(cr, hex(0x9a6234), 4);
        // The cut end is centred on the bar's left edge and its radius of 25 is half the bar's
        // height, so it closes the log flush. The speed lines on the right make it roll left,
        // towards the dragon.
        ellipsePath(cr, 300, 245, 18, 25);
        fillShaded(cr, hex(0xf0c98a), 4);
        speedLines(cr, 470, 245, 50, 3, -1);
        hand(cr, 215, 125, 80, 0);
    });
    card(s, "Tutorial_S03L05", 540, 300, L, [](cairo_t* cr, double, double) {
        // A hedge maze with the way out.
        const int walls[][4] = {{40, 40, 460, 40},   {40, 40, 40, 260},    {40, 260, 400, 260},
                                {500, 40, 500, 260}, {120, 40, 120, 180},  {200, 120, 200, 260},
                                {280, 40, 280, 180}, {360, 120, 360, 260}, {420, 40, 420, 180}};
        // All walls go into a single path, so one tube() call draws them together instead of
        // laying each wall over its neighbour.
        for (const auto& w : walls) {
            cairo_move_to(cr, w[0], w[1]);
            cairo_line_to(cr, w[2], w[3]);
        }
        cairo_path_t* path = cairo_copy_path(cr);
        tube(cr, 18, hex(0x3fa535), 4);
        cairo_path_destroy(path);
        cairo_move_to(cr, 80, 230);
        cairo_line_to(cr, 80, 80);
        cairo_line_to(cr, 160, 80);
        cairo_line_to(cr, 160, 220);
        cairo_line_to(cr, 240, 220);
        cairo_line_to(cr, 240, 80);
        cairo_line_to(cr, 320, 80);
        cairo_line_to(cr, 320, 220);
        cairo_line_to(cr, 460, 220);
        cairo_line_to(cr, 460, 280);
        const double dash[] = {10, 10};
        cairo_set_dash(cr, dash, 2, 0);
        setColor(cr, hex(0xffd23f));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        // Back to solid lines: the dash pattern is part of the cairo state and would otherwise
        // carry over into the strokes of the dragon.
        cairo_set_dash(cr, nullptr, 0, 0);
        dragon(cr, 80, 215, 60, Kin::Green, looking());
    });
    // Listed from the bottom up, as totem() expects. Both cards copy the same array, so the
    // pattern in the white bubble and the finished stack cannot drift apart.
    const Kin stack[3] = {Kin::Red, Kin::Green, Kin::Blue};
    card(s, "Tutorial_S03L06a", 270, 300, L, [stack](cairo_t* cr, double, double) {
        ellipsePath(cr, 135, 140, 110, 100);
        fillFlat(cr, Rgb{1, 1, 1}, 4);
        totem(cr, 135, 215, 70, stack, 3);
    });
    card(s, "Tutorial_S03L06b", 270, 300, L, [stack](cairo_t* cr, double, double) {
        totem(cr, 90, 270, 80, stack, 3);
        dragon(cr, 200, 200, 110, Kin::Brown, looking(-1));
        tick(cr, 210, 70, 56);
    });
    card(s, "Tutorial_S03L07", 540, 300, L, [](cairo_t* cr, double, double) {
        // The base stays at 290 while the last argument grows through 50, 95, 140 and 185, which
        // forms steps rising to the right. The arrow climbs the same way.
        for (int i = 0; i < 4; ++i) stump(cr, 80 + i * 125, 290, 90, 50 + i * 45);
        dragon(cr, 80, 170, 90, Kin::Black, looking());
        arrow(cr, 120, 140, 420, 40, hex(0xffd23f), 14, -40);
        hand(cr, 90, 180, 70, 0);
    });
    card(s, "Tutorial_S03L08", 540, 300, L, [](cairo_t* cr, double, double) {
        stump(cr, 150, 280, 130, 80);
        hand(cr, 160, 215, 90, 0);
        cairo_save(cr);
        // blueFish() takes no position, so the origin is moved to where the fish belongs and
        // restored for the rest of the scene.
        cairo_translate(cr, 255, 108);
        blueFish(cr);
        cairo_restore(cr);
        arrow(cr, 200, 150, 270, 130, hex(0xffd23f), 10, -30);
        DragonLook l;
        l.mouth = Mouth::Open;
        l.facing = -1;
        dragon(cr, 430, 170, 150, Kin::Black, l);
    });
    card(s, "Tutorial_S03L09a", 270, 300, L, [](cairo_t* cr, double, double) {
        dragon(cr, 135, 150, 90, Kin::Red, looking());
        // The same row of bushes appears in the next card, where a question mark takes the
        // dragon's place. Keep both loops alike, or the cards stop reading as one spot.
        for (int i = 0; i < 3; ++i) bush(cr, 50 + i * 85, 275, 85, 90);
        arrow(cr, 40, 60, 230, 60, hex(0xffd23f), 10, -30);
    });
    card(s, "Tutorial_S03L09b", 270, 300, L, [](cairo_t* cr, double, double) {
        for (int i = 0; i < 3; ++i) bush(cr, 50 + i * 85, 275, 85, 90);
        label(cr, "?", 135, 110, 90, hex(0xffd23f));
        hand(cr, 145, 220, 80, 0);
    });
    card(s, "Tutorial_S03L10", 540, 300, L, [](cairo_t* cr, double, double) {
        // The last argument is the fuse length: 80, 20 and 50. The hand and the tick belong to the
        // middle bomb because its fuse is the shortest, so changing the lengths means moving them
        // too.
        bomb(cr, 110, 200, 55, 80);
        bomb(cr, 270, 200, 55, 20);
        bomb(cr, 430, 200, 55, 50);
        hand(cr, 275, 215, 90, 0);
        tick(cr, 320, 120, 44);
    });
});

// Stages 4 and 5 can't be entered yet; their atlases carry a teaser each.
void comingSoon(FrameSink& s, const std::string& name, Land land, Kin kin) {
    // Only kin has to be captured, by copy, because the painter may outlive this call; card()
    // passes the land on itself.
    card(s, name, 540, 300, land, [kin](cairo_t* cr, double, double) {
        dragon(cr, 120, 190, 150, kin, flying());
        label(cr, "COMING SOON!", 340, 150, 52, hex(0xffe45c));
    });
}

[[maybe_unused]] const bool kStage4 = registerFrames("Tutorial04Atlas", [](FrameSink& s) {
    comingSoon(s, "Tutorial_S04L01", Land::Snow, Kin::Blue);
});
[[maybe_unused]] const bool kStage5 = registerFrames("Tutorial05Atlas", [](FrameSink& s) {
    comingSoon(s, "Tutorial_S05L01", Land::Volcano, Kin::Red);
});

}  // namespace
