#pragma once
// The fire bar of the breathing levels of stage 2: a hatch meter laid on its
// side along the bottom of the field, filling to the right.
#include <memory>
#include <string>

#include "engine/Container.h"
#include "engine/Image.h"

namespace emberkin {

// Adds the bar's base, core and cover (frames of `atlas`) to `level`, in that
// order. Returns the core: its vertical scale is the fill, 0 to 1.
std::shared_ptr<ek::Image> addFireMeter(ek::Container& level, const std::string& atlas);

}  // namespace emberkin
