#pragma once
// What happens when the game asks for media that does not exist or cannot be
// read: every build names it on standard error, once per thing and cause, and
// counts it in the trace ("media" events); release builds then skip it and
// play on, test builds (EMBERKIN_STRICT_ASSETS) stop with kBrokenMediaExitCode,
// so that any test reaching a missing frame finds it.
#include <functional>
#include <string>

#include "engine/StartFailure.h"

namespace emberkin {

void reportMissingMedia(const std::string& what);
// The naming and counting of reportMissingMedia without the stop: false when
// the same report was made before in the current run (nothing is written).
bool noteBrokenMedia(const std::string& what);
// Media without which the game cannot start (its library description): always
// written to standard error, whatever the build, and kept for the platform,
// which ends the run with kBrokenMediaExitCode (in a window after a message box).
// The error is the current run's: a new runtime starts without one.
void reportFatalMedia(const std::string& what);
const std::string& fatalMediaError();  // empty while there is none
inline constexpr int kBrokenMediaExitCode = ek::kBrokenMediaExitCode;
// Tests that check the skipping itself install their own handler; an empty
// one restores the build's default. The handler is the current run's: a new
// runtime starts with the default.
void setMissingMediaHandler(std::function<void(const std::string&)> handler);
// Routes the engine's reports (missing atlas frames) to reportMissingMedia.
void installMissingMediaHandler();

}  // namespace emberkin
