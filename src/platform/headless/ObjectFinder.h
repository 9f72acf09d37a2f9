#pragma once
// Finding displayed objects by name for scripts: an object matches a pattern
// when its name, or its texture or current frame name, matches; '*' matches
// any run of characters. Objects are counted from the topmost down (the
// reverse of drawing order), and only those shown (visible, with every
// ancestor visible).
#include <string>
#include <string_view>
#include <vector>

#include "engine/DisplayObject.h"

namespace emberkin::platform {

bool wildcardMatch(std::string_view pattern, std::string_view text);

// Every shown object under (and including) root that matches, topmost first.
std::vector<ek::DisplayObject*> findObjects(ek::DisplayObject& root, std::string_view pattern);

// The centre of an object's bounds in the coordinates of its tree's top.
ek::Point stageCentre(const ek::DisplayObject& obj);

}  // namespace emberkin::platform
