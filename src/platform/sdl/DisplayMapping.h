#pragma once
// How the 1280 x 720 design space meets the window: the viewport is always
// landscape (a portrait size is taken with its sides swapped) and the design
// space is stretched to it in x and y independently, never letter-boxed.
#include "engine/Geometry.h"

namespace emberkin::platform {

struct Viewport {
    float width = 0, height = 0;
};

// The landscape viewport of a window or screen of that size.
Viewport landscapeViewport(float width, float height);

// A window point (in the same units as the size given) to design space.
ek::Point windowToDesign(float windowX, float windowY, float windowWidth, float windowHeight,
                         float designWidth = 1280, float designHeight = 720);

// The size a scene is drawn at before it is stretched over an output of that
// size: the design size, or the output's where that is smaller (each side on
// its own). A portrait output is taken as landscape, as above.
Viewport sceneSize(float outputWidth, float outputHeight, float designWidth = 1280,
                   float designHeight = 720);

// Scale factors from design space to the viewport of a window of that size.
ek::Point designToViewportScale(float windowWidth, float windowHeight, float designWidth = 1280,
                                float designHeight = 720);

}  // namespace emberkin::platform
