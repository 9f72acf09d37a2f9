#pragma once
// Overview pictures for people: one PNG per atlas with every frame and its name under it,
// one PNG with all full-screen images, and mock-ups of a few screens laid out as the game
// shows them, so the art can be checked at a glance.
#include <string>

#include "MediaBuilder.h"

namespace mediagen {

class ContactSheet {
  public:
    // Writes <dir>/<Atlas>.png for every atlas and <dir>/Images.png.
    static void write(const MediaBuilder& media, const std::string& dir);
};

}  // namespace mediagen
