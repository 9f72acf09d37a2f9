#pragma once
// A small scene that needs no media: a backdrop, a few turning stars made from
// generated textures, a button ("DemoButton_0001", pressed "DemoButton_0002")
// that plays "clickSound" and moves the stars, and a caption when the font
// "DragonFont" is registered. For trying the platform and for its tests.
#include <memory>

#include "engine/DisplayObject.h"

namespace emberkin::platform {

std::shared_ptr<ek::DisplayObject> createDemoRoot();

}  // namespace emberkin::platform
