// Full-screen pictures of the menus: loading, credits, welcome, island map, comic page,
// the summary layers and the black filter.
#include <cmath>

#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

void menuSky(cairo_t* cr) {
    sky(cr, 1280, 720, hex(0x5fb8ff), hex(0xcdefff));
    Rng rng(11);
    for (int i = 0; i < 5; ++i)
        cloud(cr, 120 + i * 260 + rng.range(-40, 40), 60 + rng.range(0, 120), rng.range(150, 230),
              0.9);
}

void logo(cairo_t* cr, double cx, double cy, double size) {
    title(cr, "EMBERKIN", cx, cy, size, hex(0xffe45c), hex(0xff6a2a));
}

[[maybe_unused]] const bool kLoading = registerImage("BgLoading", [](cairo_t* cr) {
    sky(cr, 1280, 720, hex(0xff9f5a), hex(0xffe3a3));
    sun(cr, 640, 300, 150);
    hills(cr, 1280, 720, 560, 30, hex(0x7cc14a), 21);
    DragonLook look;
    look.eyes = Eyes::Happy;
    look.mouth = Mouth::Open;
    egg(cr, 470, 500, 120, 150, Kin::Red, EggState::CrackSmall, -0.15);
    egg(cr, 810, 500, 120, 150, Kin::Blue, EggState::Plain, 0.15);
    dragon(cr, 640, 470, 210, Kin::Green, look);
    logo(cr, 640, 150, 130);
    label(cr, "LOADING...", 640, 650, 48);
});

[[maybe_unused]] const bool kBlack = registerImage("BgBlack", [](cairo_t* cr) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
});

[[maybe_unused]] const bool kCredit = registerImage("BgCredit", [](cairo_t* cr) {
    menuSky(cr);
    hills(cr, 1280, 720, 600, 24, hex(0x77c94a), 31);
    panel(cr, 240, 60, 800, 560);
    logo(cr, 640, 150, 90);
    const char* rows[] = {"A GAME OF THIRTY DRAGON ADVENTURES",
                          "",
                          "DESIGN, CODE, ART AND SOUND",
                          "THE EMBERKIN TEAM",
                          "",
                          "FONT: COMIC NEUE",
                          "",
                          "THANK YOU FOR PLAYING!"};
    double y = 240;
    for (const char* row : rows) {
        text(cr, row, 640, y, 32, hex(0x6b3a1a));
        y += 42;
    }
    DragonLook look;
    look.eyes = Eyes::Happy;
    dragon(cr, 1130, 560, 170, Kin::Red, look);
    look.facing = -1;
    dragon(cr, 150, 520, 140, Kin::Blue, look);
});

// Welcome screen: the dragons' hill is a frame of its own; this is the world behind it.
[[maybe_unused]] const bool kMenu = registerImage("BgMenuScreen", [](cairo_t* cr) {
    menuSky(cr);
    // Far mountains with a smoking volcano.
    cairo_move_to(cr, 300, 480);
    cairo_line_to(cr, 520, 230);
    cairo_line_to(cr, 600, 300);
    cairo_line_to(cr, 700, 190);
    cairo_line_to(cr, 760, 190);
    cairo_line_to(cr, 940, 480);
    cairo_close_path(cr);
    fillShaded(cr, hex(0x9c8ac0), 5);
    smokePuff(cr, 735, 150, 40, 0.2);
    smokePuff(cr, 760, 95, 34, 0.5);
    hills(cr, 1280, 720, 480, 30, hex(0xa6dc74), 41);
    hills(cr, 1280, 720, 622, 12, hex(0x7fcc4c), 42);
    Rng rng(43);
    for (int i = 0; i < 40; ++i) {
        double x = rng.range(100, 500), y = rng.range(640, 720);
        if (i % 3)
            grassTuft(cr, x, y, rng.range(14, 22), hex(0x5fb43a));
        else
            flower(cr, x, y, 8, i % 2 ? hex(0xff8fb1) : hex(0xffffff));
    }
    tree(cr, 220, 640, 280);
    bush(cr, 400, 690, 180, 100);
});

// Left edge pillar drawn over the settings drawer when it is pushed in.
[[maybe_unused]] const bool kMenu2 = registerImage("BgMenuScreen2", 100, 720, [](cairo_t* cr) {
    sky(cr, 100, 720, hex(0x8a6a4a), hex(0x5a4030));
    Rng rng(51);
    for (int i = 0; i < 9; ++i) {
        double y = i * 84 + rng.range(-10, 10);
        roundedRect(cr, 6, y, 88, 80, 18);
        fillShaded(cr, mix(hex(0x9a9088), hex(0x7a7068), rng.uniform()), 5);
    }
    // Climbing vine.
    cairo_move_to(cr, 70, 0);
    for (int i = 1; i <= 24; ++i) cairo_line_to(cr, 60 + std::sin(i * 0.8) * 22, i * 30);
    cairo_set_source_rgb(cr, 0.2, 0.5, 0.2);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    for (int i = 1; i < 24; i += 2) {
        ellipsePath(cr, 60 + std::sin(i * 0.8) * 22 + 10, i * 30, 12, 8);
        fillFlat(cr, hex(0x56b848), 3);
    }
});

void selectSky(cairo_t* cr) {
    sky(cr, 1280, 720, hex(0x4fb0ff), hex(0xbfeaff));
    Rng rng(61);
    for (int i = 0; i < 6; ++i)
        cloud(cr, 80 + i * 230 + rng.range(-30, 30), 50 + rng.range(0, 100), rng.range(140, 210),
              0.9);
}

[[maybe_unused]] const bool kSelect = registerImage("BgScreenSelect", [](cairo_t* cr) {
    selectSky(cr);
    // Gentle sea at the bottom for the level list, which shows no island.
    sky(cr, 1280, 0, hex(0x4fb0ff), hex(0xbfeaff));
    cairo_rectangle(cr, 0, 560, 1280, 160);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 560, 0, 720);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.35, 0.7, 0.95);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.15, 0.45, 0.8);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    setColor(cr, Rgb{1, 1, 1}, 0.6);
    cairo_set_line_width(cr, 4);
    for (int i = 0; i < 12; ++i) {
        double x = 60 + i * 110, y = 600 + (i % 3) * 35;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 15, y - 10, x + 30, y - 10, x + 45, y);
        cairo_stroke(cr);
    }
});

// The island map, placed at y = 220 under the sky of the select screen.
[[maybe_unused]] const bool kIsland = registerImage("BgScreenIsland", 1280, 500, [](cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 0, -220);
    selectSky(cr);
    cairo_restore(cr);
    // Sea.
    cairo_rectangle(cr, 0, 40, 1280, 460);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 40, 0, 500);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.45, 0.78, 0.98);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.12, 0.42, 0.78);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    setColor(cr, Rgb{1, 1, 1}, 0.55);
    cairo_set_line_width(cr, 4);
    Rng rng(71);
    for (int i = 0; i < 22; ++i) {
        double x = rng.range(0, 1280), y = rng.range(60, 490);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 15, y - 10, x + 30, y - 10, x + 45, y);
        cairo_stroke(cr);
    }
    // Island: sand ring, then grass.
    auto islandPath = [cr](double grow) {
        cairo_move_to(cr, 200 - grow, 250);
        cairo_curve_to(cr, 170 - grow, 120 - grow, 420, 60 - grow, 620, 70 - grow);
        cairo_curve_to(cr, 860, 60 - grow, 1070 + grow, 110 - grow, 1060 + grow, 260);
        cairo_curve_to(cr, 1050 + grow, 420 + grow, 820, 450 + grow, 620, 440 + grow);
        cairo_curve_to(cr, 400, 450 + grow, 230 - grow, 400 + grow, 200 - grow, 250);
        cairo_close_path(cr);
    };
    islandPath(30);
    fillShaded(cr, hex(0xf3dc9a), 5);
    islandPath(0);
    fillShaded(cr, hex(0x86cf55), 5);
    // Regions: hills left, meadow middle, forest bottom left, snow bottom right, volcano right.
    cairo_save(cr);
    islandPath(0);
    cairo_clip(cr);
    ellipsePath(cr, 330, 180, 150, 90);
    fillShaded(cr, hex(0xa8d86a), 4);
    ellipsePath(cr, 740, 330, 150, 90);
    fillShaded(cr, hex(0xeef4ff), 4);
    ellipsePath(cr, 900, 180, 130, 90);
    fillShaded(cr, hex(0xb08a6a), 4);
    for (int i = 0; i < 5; ++i) tree(cr, 380 + i * 40, 360 - (i % 2) * 20, 90, Rgb{}, true);
    for (int i = 0; i < 3; ++i) tree(cr, 700 + i * 50, 360 - (i % 2) * 15, 70, hex(0x3d7f6a), true);
    rock(cr, 270, 200, 60, 40);
    tree(cr, 640, 150, 80);
    cairo_restore(cr);
    // Little volcano on the fifth region.
    cairo_move_to(cr, 950, 190);
    cairo_line_to(cr, 990, 110);
    cairo_line_to(cr, 1010, 110);
    cairo_line_to(cr, 1040, 190);
    cairo_close_path(cr);
    fillShaded(cr, hex(0x8a5a4a), 4);
    smokePuff(cr, 1000, 90, 20, 0.3);
});

[[maybe_unused]] const bool kComicPage = registerImage("BgScreenComic", [](cairo_t* cr) {
    cairo_set_source_rgb(cr, 1.0, 0.95, 0.82);
    cairo_paint(cr);
    // Halftone dots.
    setColor(cr, hex(0xf2c98a), 0.6);
    for (int y = 0; y < 720; y += 18)
        for (int x = (y / 18) % 2 * 9; x < 1280; x += 18) {
            ellipsePath(cr, x, y, 3, 3);
        }
    cairo_fill(cr);
    // Page border and doodles in the margins.
    roundedRect(cr, 12, 12, 1256, 696, 24);
    setColor(cr, ink());
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    star(cr, 80, 90, 30, hex(0xffd23f));
    star(cr, 1190, 120, 24, hex(0xff8fb1));
    egg(cr, 80, 300, 60, 76, Kin::Red);
    egg(cr, 1200, 330, 60, 76, Kin::Blue);
    egg(cr, 90, 520, 60, 76, Kin::Green);
    flame(cr, 1200, 500, 50, 70, 0.2);
});

[[maybe_unused]] const bool kStageSelect = registerImage("BgStageSelect", [](cairo_t* cr) {
    selectSky(cr);
    hills(cr, 1280, 720, 560, 30, hex(0x86cf55), 81);
    label(cr, "CHOOSE AN ISLAND", 640, 80, 60);
});

[[maybe_unused]] const bool kLevelSelect = registerImage("BgLevelSelect", [](cairo_t* cr) {
    selectSky(cr);
    hills(cr, 1280, 720, 600, 24, hex(0x86cf55), 82);
    label(cr, "CHOOSE A LEVEL", 640, 40, 50);
});

// The dimming layer over a finished level (and under the quit dialog).
[[maybe_unused]] const bool kSummary = registerImage("BgSummary", [](cairo_t* cr) {
    cairo_set_source_rgba(cr, 0.05, 0.03, 0.1, 0.62);
    cairo_paint(cr);
});

// The summary board, placed at (285, 0); the threshold key sits on its left third,
// the result and best on the right, the buttons along the bottom. The title
// brings its own ribbon, so the board suits the completed and failed layouts.
[[maybe_unused]] const bool kSummary2 = registerImage("BgSummary2", 710, 560, [](cairo_t* cr) {
    panel(cr, 0, 40, 710, 520);
    // A darker strip behind the three buttons at y 420..530.
    roundedRect(cr, 60, 410, 590, 125, 30);
    setColor(cr, hex(0xe9c98f));
    cairo_fill(cr);
});

}  // namespace
