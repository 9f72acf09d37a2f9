/*
 * Relates the fixed design space to an output of any size; sizes pass through landscapeViewport
 * first, and windowToDesign divides by the scale that designToViewportScale gives.
 */
#include "platform/sdl/DisplayMapping.h"

#include <algorithm>

namespace emberkin::platform {

Viewport landscapeViewport(float width, float height) {
    return Viewport{std::max(width, height), std::min(width, height)};
}

Viewport sceneSize(float outputWidth, float outputHeight, float designWidth, float designHeight) {
    Viewport v = landscapeViewport(outputWidth, outputHeight);
    return Viewport{std::min(v.width, designWidth), std::min(v.height, designHeight)};
}

ek::Point designToViewportScale(float windowWidth, float windowHeight, float designWidth,
                                float designHeight) {
    Viewport v = landscapeViewport(windowWidth, windowHeight);
    // A scale of 1 for an empty size keeps windowToDesign from dividing by zero.
    if (v.width <= 0 || v.height <= 0 || designWidth <= 0 || designHeight <= 0) return {1, 1};
    return {v.width / designWidth, v.height / designHeight};
}

ek::Point windowToDesign(float windowX, float windowY, float windowWidth, float windowHeight,
                         float designWidth, float designHeight) {
    // A 2560 x 1080 window scales by 2 and 1.5, so window point (1280, 540) lands at (640, 360).
    ek::Point s = designToViewportScale(windowWidth, windowHeight, designWidth, designHeight);
    return {windowX / s.x, windowY / s.y};
}

}  // namespace emberkin::platform
