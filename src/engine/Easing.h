#pragma once
namespace ek {

enum class Ease {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    SineIn,
    SineOut,
    SineInOut,
    ExpoIn,
    ExpoOut,
    BackIn,
    BackOut,
    BackInOut,
    BounceOut,
};

// Eased progress for a linear progress t in [0, 1]; every curve maps 0 to 0 and 1 to 1.
float applyEase(Ease ease, float t);

}  // namespace ek
