#pragma once
// What happens when the game asks for media that does not exist: release
// builds skip it silently; test builds (EMBERKIN_STRICT_ASSETS) stop with a
// message naming it, so that any test reaching a missing frame finds it.
#include <functional>
#include <string>

namespace emberkin {

void reportMissingMedia(const std::string& what);
// Tests that check the skipping itself install their own handler; an empty
// one restores the build's default.
void setMissingMediaHandler(std::function<void(const std::string&)> handler);
// Routes the engine's reports (missing atlas frames) to reportMissingMedia.
void installMissingMediaHandler();

}  // namespace emberkin
