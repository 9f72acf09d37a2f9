#pragma once
// The display tree as JSON for the "tree" trace event: for each object its
// class, name, texture (or frame) name, x, y, bounds in stage coordinates
// [x, y, width, height], alpha, visible, touchable, text (text fields) and
// children (containers). Numbers have three decimals, so that the same tree
// always gives the same text.
#include <string>

#include "engine/DisplayObject.h"

namespace emberkin::platform {

std::string treeToJson(const ek::DisplayObject& root);

}  // namespace emberkin::platform
