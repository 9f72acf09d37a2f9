/*
 * Feeds a script to the headless driver through string streams and keeps what it writes, so that a
 * test can query the trace as parsed events afterwards.
 */
#include "support/HeadlessRun.h"

#include <sstream>

namespace emberkin::test {

std::vector<nlohmann::json> HeadlessRun::events(const std::string& ev) const {
    std::vector<nlohmann::json> out;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        // An empty line is not valid JSON and would make parse throw.
        if (line.empty()) continue;
        auto e = nlohmann::json::parse(line);
        if (ev.empty() || e["ev"] == ev) out.push_back(std::move(e));
    }
    return out;
}

HeadlessRun runScript(platform::HeadlessOptions options, const std::string& script) {
    std::ostringstream trace, errors;
    // The options are a copy, so the caller's never point at this local stream.
    options.errors = &errors;
    std::istringstream in(script);
    HeadlessRun r;
    r.code = platform::runHeadless(options, in, trace);
    r.trace = trace.str();
    r.errors = errors.str();
    return r;
}

}  // namespace emberkin::test
