#pragma once
// The five dragon colours of the hills, and the ring in which two levels seat
// the five dragons round the middle of the field.
#include <array>

namespace emberkin {

enum class HillDragon { Red, Blue, Green, Brown, Black };

// The word the atlas frames use for the colour ("Dragon_Red_Base").
constexpr const char* colorName(HillDragon c) {
    switch (c) {
        case HillDragon::Red:
            return "Red";
        case HillDragon::Blue:
            return "Blue";
        case HillDragon::Green:
            return "Green";
        case HillDragon::Brown:
            return "Brown";
        case HillDragon::Black:
            return "Black";
    }
    return "Red";
}

struct RingSeat {
    HillDragon color;
    float x, y;        // the dragon's centre
    const char* body;  // its still frame in "DragonWalkCycleAtlas"
};

// Red at the top, Blue and Green below, Brown on the left, Black on the right.
inline constexpr std::array<RingSeat, 5> kRingSeats{{
    {HillDragon::Red, 640, 250, "Dragon_Red_Jump_Cut_0001"},
    {HillDragon::Blue, 740, 620, "Dragon_Blue_Slide_Cut_0001"},
    {HillDragon::Green, 540, 600, "Dragon_Green_Loop_Cut_0001"},
    {HillDragon::Brown, 440, 430, "Dragon_Brown_Burrow_Cut_0001"},
    {HillDragon::Black, 840, 430, "Dragon_Black_Poof_Cut_0001"},
}};

}  // namespace emberkin
