#pragma once
// Why the current run cannot go on: the game reports it (its library
// description is missing or broken), the platform ends the run with
// kBrokenMediaExitCode, after a message box in a window. It lives in the
// runtime's context, so a new run starts without one.
#include <string>

namespace ek {

inline constexpr int kBrokenMediaExitCode = 4;

// Keeps the first reason of the current run.
void reportStartFailure(const std::string& reason);
// Empty while there is none (and when no runtime is current).
const std::string& startFailure();

}  // namespace ek
