#pragma once
// One run of the headless driver in the test process on a script, with what
// it wrote collected: its exit code, its trace and its error stream.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/headless/HeadlessDriver.h"

namespace emberkin::test {

struct HeadlessRun {
    int code = -1;
    std::string trace, errors;
    // The trace's events in order, each a JSON object; only those named `ev`
    // when it is given.
    std::vector<nlohmann::json> events(const std::string& ev = {}) const;
};

// Runs `script` with `options`, whose error stream is replaced by one that
// is collected.
HeadlessRun runScript(platform::HeadlessOptions options, const std::string& script);

}  // namespace emberkin::test
