// "IconLevel0sAtlas": the level list of each stage. LevelFlag_0s 210 x 290 (a banner that
// replays the stage's comic); Icon_S0sL0l / Icon_S0sL10 130 x 170 tiles with flame sockets.
#include <string>

#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

// Indexed by stage - 1, like the names below. Keep it above the registrations at the end: globals
// in one file are initialised in order of definition, and stageIcons reads a colour from here.
const Rgb kStageColors[5] = {hex(0x58c43a), hex(0xff9a1f), hex(0x2fae8a), hex(0x7fb8e8),
                             hex(0xd0503a)};
const char* kStageNames[5] = {"EGG\nMEADOW", "DRAGON\nHILLS", "DEEP\nFOREST", "SNOW\nPEAKS",
                              "FIRE\nMOUNTAIN"};

// Pads the level to two digits: stage 3 gives "Icon_S03L07" and "Icon_S03L10". The stage is not
// padded, so it must be a single digit.
std::string iconName(int stage, int level) {
    return "Icon_S0" + std::to_string(stage) + (level < 10 ? "L0" : "L") + std::to_string(level);
}

// A small picture of a level inside the tile's picture area (13..117 x 13..101).
void levelMotif(cairo_t* cr, int stage, int level) {
    // Levels 1 to 5 go through the kinds once and 6 to 10 repeat them. Level 0 would give index
    // -1.
    const Kin kin = kAllKin[(level - 1) % 5];
    // Saved because a clip can only be narrowed; the restore below lifts it and undoes the shift.
    cairo_save(cr);
    roundedRect(cr, 13, 13, 104, 88, 14);
    cairo_clip(cr);
    cairo_translate(cr, 13, 13);
    const Land lands[5] = {Land::Meadow, Land::Hills, Land::Forest, Land::Snow, Land::Volcano};
    // Gives every tile its own number: 711 to 720 for stage 1, 721 to 730 for stage 2, with no
    // overlap.
    landscape(cr, 104, 88, lands[stage - 1], 0.55, 700 + stage * 10 + level);
    if (stage == 1) {
        egg(cr, 34, 52, 34, 44, kin, level % 3 == 0 ? EggState::CrackSmall : EggState::Plain, -0.2);
    } else {
        DragonLook look;
        look.facing = 1;
        look.eyes = level % 2 ? Eyes::Open : Eyes::Happy;
        // Levels 2, 5 and 8 of this stage show a flying dragon.
        if (stage == 2 && level % 3 == 2) {
            look.pose = Pose::Fly;
            look.wings = Wings::Up;
        }
        dragon(cr, 34, 50, 52, kin, look);
    }
    cairo_restore(cr);
    // Back in tile coordinates and outside the clip, which would have cut off the outer half of
    // this line.
    roundedRect(cr, 13, 13, 104, 88, 14);
    setColor(cr, ink());
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void stageIcons(FrameSink& s, int stage) {
    const Rgb c = kStageColors[stage - 1];
    s.add("LevelFlag_0" + std::to_string(stage), 210, 290, [stage, c](cairo_t* cr) {
        // A hanging banner with the stage's name and a little book: tap to read the comic.
        roundedRect(cr, 8, 6, 194, 20, 8);
        fillShaded(cr, hex(0x8b5a2b), 4);
        cairo_move_to(cr, 22, 24);
        cairo_line_to(cr, 188, 24);
        cairo_line_to(cr, 188, 278);
        // The middle point is 38 higher than the two corners, which notches the banner's lower
        // edge.
        cairo_line_to(cr, 105, 240);
        cairo_line_to(cr, 22, 278);
        cairo_close_path(cr);
        fillShaded(cr, c, 5);
        label(cr, "STAGE", 105, 58, 30);
        label(cr, std::to_string(stage), 105, 108, 64);
        text(cr, kStageNames[stage - 1], 105, 168, 22, Rgb{1, 1, 1}, Align::Center, 3, ink());
        // Book.
        glyph(cr, Glyph::TutorialOn, 105, 212, 40, Rgb{1, 1, 1});
    });
    for (int level = 1; level <= 10; ++level) {
        s.add(iconName(stage, level), 130, 170, [stage, level, c](cairo_t* cr) {
            // Painted from back to front, so the number stays readable over the picture.
            levelTile(cr, 130, 170, c);
            levelMotif(cr, stage, level);
            label(cr, std::to_string(level), 88, 72, 46);
        });
    }
}

[[maybe_unused]] const bool kIcons1 =
    registerFrames("IconLevel01Atlas", [](FrameSink& s) { stageIcons(s, 1); });
[[maybe_unused]] const bool kIcons2 =
    registerFrames("IconLevel02Atlas", [](FrameSink& s) { stageIcons(s, 2); });
[[maybe_unused]] const bool kIcons3 =
    registerFrames("IconLevel03Atlas", [](FrameSink& s) { stageIcons(s, 3); });
[[maybe_unused]] const bool kIcons4 =
    registerFrames("IconLevel04Atlas", [](FrameSink& s) { stageIcons(s, 4); });
[[maybe_unused]] const bool kIcons5 =
    registerFrames("IconLevel05Atlas", [](FrameSink& s) { stageIcons(s, 5); });

}  // namespace
