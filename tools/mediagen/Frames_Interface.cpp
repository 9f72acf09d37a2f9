// Buttons shared by every screen ("ButtonAtlas") and the quit dialog ("QuitAtlas").
// Sizes (layout relies on them): Back, Next, Close, Level, Restart 110 x 110; Play 160;
// Setting, More, Rating 100; the four settings toggles 90; Push 150; the slider knob
// "Button_Alternate_" 80. Quit dialog: panel 856 x 388, Yes and No 100 x 100.
#include "Draw.h"
#include "FrameRegistry.h"

namespace {

using namespace mediagen;
using namespace mediagen::draw;

const Rgb kGreen = hex(0x58c43a);
const Rgb kOrange = hex(0xff9a1f);
const Rgb kBlue = hex(0x3d9bf0);
const Rgb kRed = hex(0xf0503a);
const Rgb kPurple = hex(0xa066e0);

void round(FrameSink& s, const std::string& prefix, int size, Rgb c, Glyph g) {
    s.addButton(prefix, size, size,
                [size, c, g](cairo_t* cr) { roundButton(cr, 0, 0, size, size, c, g); });
}

[[maybe_unused]] const bool kButtons = registerFrames("ButtonAtlas", [](FrameSink& s) {
    round(s, "Button_Back_", 110, kOrange, Glyph::Back);
    round(s, "Button_Next_", 110, kGreen, Glyph::Next);
    round(s, "Button_Close_", 110, kRed, Glyph::Close);
    round(s, "Button_Level_", 110, kBlue, Glyph::Level);
    round(s, "Button_Restart_", 110, kOrange, Glyph::Restart);
    round(s, "Button_Play_", 160, kGreen, Glyph::Play);
    round(s, "Button_Setting_", 100, kPurple, Glyph::Settings);
    round(s, "Button_SoundOn_", 90, kBlue, Glyph::SoundOn);
    round(s, "Button_SoundOff_", 90, hex(0x8a94a6), Glyph::SoundOff);
    round(s, "Button_TutorialOn_", 90, kOrange, Glyph::TutorialOn);
    round(s, "Button_TutorialOff_", 90, hex(0x8a94a6), Glyph::TutorialOff);
    round(s, "Button_More_", 100, kBlue, Glyph::More);
    round(s, "Button_Rating_", 100, hex(0xffb31f), Glyph::Rating);
    s.addButton("Button_Push_", 150, 150, [](cairo_t* cr) {
        // A big arcade button on a metal base, drawn in the top 125 points:
        // the levels set it with its top at y 590, 130 above the bottom edge.
        ellipsePath(cr, 75, 82, 68, 38);
        fillShaded(cr, hex(0x9aa4b0), 5);
        ellipsePath(cr, 75, 62, 56, 42);
        fillFlat(cr, hex(0xa8231a), 5);
        ellipsePath(cr, 75, 52, 56, 40);
        fillShaded(cr, kRed, 5);
        shine(cr, 58, 37, 18, 9, 0.6);
        label(cr, "PUSH", 75, 52, 30);
    });
    s.addButton("Button_Alternate_", 80, 80, [](cairo_t* cr) {
        // Slider knob: a round grip with two ridges.
        ellipsePath(cr, 40, 40, 34, 34);
        fillShaded(cr, hex(0xffd23f), 5);
        for (int dx : {-8, 8}) {
            roundedRect(cr, 40 + dx - 3, 24, 6, 32, 3);
            fillFlat(cr, hex(0xc98a10), 0);
        }
        shine(cr, 28, 24, 10, 6, 0.6);
    });
});

[[maybe_unused]] const bool kQuit = registerFrames("QuitAtlas", [](FrameSink& s) {
    s.add("Background_Quit", 856, 388, [](cairo_t* cr) {
        panel(cr, 0, 0, 856, 388);
        title(cr, "LEAVING ALREADY?", 428, 100, 58, hex(0xffe45c), hex(0xff7a2a));
        text(cr, "THE DRAGONS WILL MISS YOU!", 428, 165, 30, hex(0x6b3a1a));
        DragonLook sad;
        sad.mouth = Mouth::Flat;
        sad.lookY = 0.6;
        dragon(cr, 110, 270, 150, Kin::Blue, sad);
        sad.facing = -1;
        dragon(cr, 750, 270, 150, Kin::Red, sad);
    });
    s.addButton("Button_No_", 100, 100,
                [](cairo_t* cr) { roundButton(cr, 0, 0, 100, 100, kRed, Glyph::No); });
    s.addButton("Button_Yes_", 100, 100,
                [](cairo_t* cr) { roundButton(cr, 0, 0, 100, 100, kGreen, Glyph::Yes); });
});

}  // namespace
