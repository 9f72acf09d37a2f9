// The stage comics: a short story per stage, one picture per panel, each sized to its
// place on the comic page (stage 1: 3 + 1 panels, stage 2: 2 columns, stage 3: 3 rows).
#include <algorithm>
#include <functional>
#include <string>

#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

// Caption box in the top left corner.
void caption(cairo_t* cr, const std::string& s, double size = 24) {
    const double w = textWidth(cr, s, size) + 28;
    // Each newline adds a row, so a string without one still gets a box one row high. The two-line
    // caption at size 30 gives 30 * 1.1 * 2 + 16 = 82.
    const int rows = 1 + static_cast<int>(std::count(s.begin(), s.end(), '\n'));
    const double h = size * 1.1 * rows + 16;
    roundedRect(cr, 8, 8, w, h, 8);
    fillFlat(cr, hex(0xfff3b0), 4);
    text(cr, s, 8 + w / 2, 8 + h / 2, size, hex(0x4a2a10));
}

// Speech bubble centred at (x, y) with its tail pointing to (tx, ty).
void bubble(cairo_t* cr, double x, double y, const std::string& s, double size, double tx,
            double ty) {
    const double w = textWidth(cr, s, size) + 34, h = size * 1.9;
    // The tail goes first so that the ellipse filled after it hides its base and only the point
    // sticks out. The base sits in the lower part of the bubble, 0.3 of the height below the
    // centre, so the target should lie below the bubble, as it does in both panels that use one.
    cairo_move_to(cr, x - w * 0.12, y + h * 0.3);
    cairo_line_to(cr, tx, ty);
    cairo_line_to(cr, x + w * 0.12, y + h * 0.3);
    cairo_close_path(cr);
    fillFlat(cr, Rgb{1, 1, 1}, 4);
    ellipsePath(cr, x, y, w / 2, h / 2);
    fillFlat(cr, Rgb{1, 1, 1}, 4);
    cairo_move_to(cr, x - w * 0.12, y + h * 0.3);
    cairo_line_to(cr, x + w * 0.12, y + h * 0.3);
    setColor(cr, Rgb{1, 1, 1});
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    text(cr, s, x, y, size, ink());
}

void border(cairo_t* cr, double w, double h) {
    // The inset is half the line width, so the outer edge of the stroke falls exactly on the
    // picture's edge: at width 300 the line's centre runs from 3 to 297 and its ink from 0 to 300.
    cairo_rectangle(cr, 3, 3, w - 6, h - 6);
    setColor(cr, ink());
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

void comic(const std::string& name, int w, int h, std::function<void(cairo_t*)> paint) {
    // The captures are copies, so the painter doesn't depend on parameters that end with this
    // call. The border comes last to lie over the art. It is drawn with whatever state paint
    // leaves behind, so paint must undo its transforms and clips and leave no unstroked path,
    // which would be stroked along with the border.
    registerImage(name, w, h, [paint, w, h](cairo_t* cr) {
        paint(cr);
        border(cr, w, h);
    });
}

// Returned by value: a panel can change further fields, such as walk or pose, without touching the
// others.
DragonLook happy() {
    DragonLook l;
    l.eyes = Eyes::Happy;
    l.mouth = Mouth::Open;
    return l;
}

// The lambda is called on the spot, so the panels are registered as a side effect of initialising
// this constant; its value is not used. This happens during static initialisation, where the order
// between source files is not fixed, so code run here must not count on another file's globals
// being ready.
[[maybe_unused]] const bool kStage1 = [] {
    comic("BgScreenComic0101", 300, 250, [](cairo_t* cr) {
        landscape(cr, 300, 250, Land::Meadow, 0.5, 1101);
        const Kin kin[3] = {Kin::Red, Kin::Blue, Kin::Green};
        for (int i = 0; i < 3; ++i) {
            // The middle nest stands 20 lower than its neighbours: (60, 175), (150, 195), (240,
            // 175).
            double x = 60 + i * 90, y = 175 + (i % 2) * 20;
            // The order back, egg, front puts the egg inside the nest; the front must come last to
            // cover its foot.
            nestBack(cr, x, y, 80, palette(kin[i]).body);
            egg(cr, x, y - 12, 40, 50, kin[i]);
            nestFront(cr, x, y, 80, palette(kin[i]).body);
        }
        caption(cr, "ON EGG MEADOW...", 22);
    });
    comic("BgScreenComic0102", 300, 250, [](cairo_t* cr) {
        sky(cr, 300, 250, hex(0x5a6a8a), hex(0xa0b0c0));
        hills(cr, 300, 250, 190, 10, hex(0x5f9a40), 1102, 3);
        cloud(cr, 80, 70, 150, 0.95);
        cloud(cr, 230, 90, 130, 0.9);
        for (int i = 0; i < 5; ++i) {
            // Each move starts a separate gust in the same path, and the one stroke after the loop
            // draws all five. Stroking once also keeps the 0.8 opacity even where lines cross. The
            // last gust ends at x 320, past the 300 wide picture, and is cut off there.
            cairo_move_to(cr, 20 + i * 30, 120 + i * 18);
            cairo_curve_to(cr, 80 + i * 30, 110 + i * 18, 140 + i * 30, 135 + i * 18, 200 + i * 30,
                           120 + i * 18);
        }
        setColor(cr, Rgb{1, 1, 1}, 0.8);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        egg(cr, 150, 190, 40, 50, Kin::Red, EggState::Plain, 0.6);
        egg(cr, 230, 170, 40, 50, Kin::Blue, EggState::Plain, -0.5);
        caption(cr, "WHOOSH! A STORM!", 22);
    });
    comic("BgScreenComic0103", 310, 250, [](cairo_t* cr) {
        landscape(cr, 310, 250, Land::Meadow, 0.5, 1103);
        DragonLook look;
        look.eyes = Eyes::Surprised;
        look.mouth = Mouth::Open;
        dragon(cr, 110, 170, 130, Kin::Red, look);
        egg(cr, 220, 200, 36, 46, Kin::Green, EggState::Plain, 0.4);
        egg(cr, 270, 150, 36, 46, Kin::Brown, EggState::Plain, -0.3);
        egg(cr, 40, 215, 36, 46, Kin::Black, EggState::Plain, 0.2);
        bubble(cr, 210, 80, "OUR EGGS!", 24, 150, 120);
    });
    comic("BgScreenComic0104", 930, 400, [](cairo_t* cr) {
        landscape(cr, 930, 400, Land::Meadow, 0.45, 1104);
        // Five dragons at steps of 175 stand at x 110, 285, 460, 635 and 810. The last egg, 70
        // further right and 44 wide, ends at 902, inside the 930 wide panel.
        double x = 110;
        for (Kin k : kAllKin) {
            DragonLook look = happy();
            dragon(cr, x, 270, 150, k, look);
            egg(cr, x + 70, 330, 44, 56, k);
            x += 175;
        }
        caption(cr, "HELP THE DRAGONS\nBRING THEIR EGGS HOME!", 30);
        hand(cr, 840, 110, 110, 0.2);
    });
    return true;
}();

[[maybe_unused]] const bool kStage2 = [] {
    comic("BgScreenComic0201", 360, 280, [](cairo_t* cr) {
        landscape(cr, 360, 280, Land::Meadow, 0.5, 1201);
        egg(cr, 100, 200, 90, 110, Kin::Red, EggState::Hatched);
        egg(cr, 250, 200, 90, 110, Kin::Blue, EggState::Hatched);
        star(cr, 175, 110, 16, hex(0xffd23f));
        star(cr, 320, 140, 12, hex(0xffd23f));
        caption(cr, "CRACK! THE EGGS HATCH!", 22);
    });
    comic("BgScreenComic0202", 560, 210, [](cairo_t* cr) {
        landscape(cr, 560, 210, Land::Hills, 0.45, 1202);
        DragonLook look = happy();
        // All three dragons share this look, so a change here affects the whole group.
        look.walk = 0.8;
        dragon(cr, 200, 150, 100, Kin::Green, look);
        dragon(cr, 330, 155, 90, Kin::Brown, look);
        dragon(cr, 450, 150, 100, Kin::Red, look);
        caption(cr, "THE LITTLE DRAGONS GROW UP IN THE HILLS", 20);
    });
    comic("BgScreenComic0203", 560, 220, [](cairo_t* cr) {
        landscape(cr, 560, 220, Land::Hills, 0.6, 1203);
        DragonLook fly = happy();
        fly.pose = Pose::Fly;
        fly.wings = Wings::Up;
        fly.legs = 0.2;
        dragon(cr, 150, 110, 100, Kin::Blue, fly);
        // Starts from the defaults again; a copy of the flying look would bring its pose and
        // raised wings along.
        DragonLook fire;
        fire.mouth = Mouth::Fire;
        fire.breath = 0.8;
        dragon(cr, 360, 150, 100, Kin::Red, fire);
        caption(cr, "THEY LEARN TO FLY AND BREATHE FIRE", 20);
    });
    comic("BgScreenComic0204", 360, 380, [](cairo_t* cr) {
        landscape(cr, 360, 380, Land::Hills, 0.5, 1204);
        DragonLook sly;
        sly.eyes = Eyes::Angry;
        sly.mouth = Mouth::Grin;
        dragon(cr, 180, 250, 200, Kin::Black, sly);
        smokePuff(cr, 70, 320, 40, 0.4);
        smokePuff(cr, 300, 330, 34, 0.6);
        caption(cr, "BUT THE BLACK DRAGON\nLOVES TO PLAY TRICKS...", 22);
    });
    comic("BgScreenComic0205", 560, 210, [](cairo_t* cr) {
        landscape(cr, 560, 210, Land::Hills, 0.5, 1205);
        flag(cr, 450, 200, 150, hex(0xe8432e), "GO!");
        // The row runs from 70 to 410 in steps of 85. The flag is already painted, so a dragon
        // that reaches it stands in front.
        double x = 70;
        for (Kin k : kAllKin) {
            DragonLook look = happy();
            dragon(cr, x, 160, 80, k, look);
            x += 85;
        }
        caption(cr, "LET THE HILL GAMES BEGIN!", 22);
    });
    return true;
}();

[[maybe_unused]] const bool kStage3 = [] {
    comic("BgScreenComic0301", 940, 240, [](cairo_t* cr) {
        landscape(cr, 940, 240, Land::Forest, 0.5, 1301);
        double x = 300;
        for (Kin k : kAllKin) {
            DragonLook look;
            look.walk = (static_cast<int>(x) / 10 % 2) ? 0.8 : -0.8;
            dragon(cr, x, 170, 100, k, look);
            x += 120;
        }
        caption(cr, "DEEP IN THE FOREST...", 26);
    });
    comic("BgScreenComic0302", 200, 210, [](cairo_t* cr) {
        landscape(cr, 200, 210, Land::Forest, 0.45, 1302);
        DragonLook sad;
        sad.mouth = Mouth::Flat;
        dragon(cr, 100, 130, 120, Kin::Green, sad);
        bubble(cr, 110, 40, "GRUMBLE!", 20, 100, 70);
    });
    comic("BgScreenComic0303", 402, 210, [](cairo_t* cr) {
        landscape(cr, 402, 210, Land::Forest, 0.5, 1303);
        tree(cr, 280, 205, 200);
        // The fruits hang in a zigzag from x 230 to 330, centred on the tree at 280, with even
        // ones red at y 90 and odd ones orange at y 115. They follow the tree so that its crown
        // doesn't cover them.
        for (int i = 0; i < 5; ++i) {
            ellipsePath(cr, 230 + i * 25, 90 + (i % 2) * 25, 10, 10);
            fillShaded(cr, i % 2 ? hex(0xff7a1a) : hex(0xe8302a), 3);
        }
        DragonLook look = happy();
        dragon(cr, 90, 140, 110, Kin::Red, look);
        caption(cr, "YUMMY FRUIT!", 22);
    });
    comic("BgScreenComic0304", 298, 210, [](cairo_t* cr) {
        landscape(cr, 298, 210, Land::Forest, 0.5, 1304);
        // The totem is stacked from the bottom up. The step of 45 equals the block height, so the
        // blocks touch: their tops are at 150, 105 and 60. The eyes use the same step and sit 15
        // to either side of the block's middle, x 220.
        for (int i = 0; i < 3; ++i) {
            const Kin k = kAllKin[i];
            roundedRect(cr, 180, 150 - i * 45, 80, 45, 10);
            fillShaded(cr, palette(k).body, 4);
            eye(cr, 205, 172 - i * 45, 18, Eyes::Open);
            eye(cr, 235, 172 - i * 45, 18, Eyes::Open);
        }
        DragonLook look;
        look.eyes = Eyes::Surprised;
        dragon(cr, 80, 140, 110, Kin::Blue, look);
        caption(cr, "MAGIC TOTEMS!", 22);
    });
    comic("BgScreenComic0305", 455, 190, [](cairo_t* cr) {
        landscape(cr, 455, 190, Land::Forest, 0.55, 1305);
        flame(cr, 330, 170, 70, 100, 0.2);
        roundedRect(cr, 60, 130, 160, 44, 20);
        fillShaded(cr, hex(0x9a6234), 4);
        // The cut face of the log: centred on its right end at x 220, and with a radius of 22 as
        // tall as the 44 high trunk.
        ellipsePath(cr, 220, 152, 14, 22);
        fillShaded(cr, hex(0xf0c98a), 4);
        caption(cr, "WATCH OUT FOR FIRE AND LOGS!", 20);
    });
    comic("BgScreenComic0306", 465, 190, [](cairo_t* cr) {
        landscape(cr, 465, 190, Land::Forest, 0.5, 1306);
        double x = 60;
        for (Kin k : kAllKin) {
            DragonLook look = happy();
            look.squashY = 1.05;
            dragon(cr, x, 135, 80, k, look);
            x += 86;
        }
        caption(cr, "THE FOREST GAMES BEGIN!", 20);
    });
    return true;
}();

}  // namespace
