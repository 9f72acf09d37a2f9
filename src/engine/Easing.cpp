/*
 * Maps linear progress to eased progress with one closed formula for each curve. Input outside 0
 * to 1 is clamped first, but results of the Back curves may leave that range on the way.
 */
#include "engine/Easing.h"

#include <cmath>
#include <numbers>

namespace ek {

namespace {
// Sets how far the Back curves overshoot: with this value BackIn dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;

// Four parabolas joined at their edges; each later branch shifts t to its own centre and lifts the
// result. For t = 0.5 the shifted t is about -0.045, giving about 0.766.
float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
}  // namespace

float applyEase(Ease ease, float t) {
    // Makes the ends exact: the ExpoIn formula alone would give about 0.001 at 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::QuadIn:
            return t * t;
        case Ease::QuadOut:
            return t * (2 - t);
        case Ease::QuadInOut:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::CubicIn:
            return t * t * t;
        case Ease::CubicOut: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::CubicInOut:
            return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
        case Ease::SineIn:
            return 1 - std::cos(t * pi / 2);
        case Ease::SineOut:
            return std::sin(t * pi / 2);
        case Ease::SineInOut:
            return -0.5f * (std::cos(pi * t) - 1);
        case Ease::ExpoIn:
            return std::pow(2.0f, 10 * (t - 1));
        case Ease::ExpoOut:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::BackIn:
            return t * t * ((kBack + 1) * t - kBack);
        case Ease::BackOut: {
            float u = t - 1;
            return u * u * ((kBack + 1) * u + kBack) + 1;
        }
        case Ease::BackInOut: {
            float s = kBack * 1.525f;
            float u = t * 2;
            if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
            // Shifts the second half to run from -1 to 0; at t = 0.5, u becomes -1 and the result
            // is 0.5.
            u -= 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
        case Ease::BounceOut:
            return bounceOut(t);
    }
    return t;
}

}  // namespace ek
