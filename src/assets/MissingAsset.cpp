#include "assets/MissingAsset.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "engine/Runtime.h"
#include "engine/StartFailure.h"
#include "engine/Texture.h"

namespace emberkin {

namespace {
struct BrokenMediaSeen {
    std::set<std::string> said;
};
// The run's handler, kept in its context: it goes with the run.
struct MissingMediaHandler {
    std::function<void(const std::string&)> report;
};
const std::function<void(const std::string&)>* handler() {
    if (!ek::Runtime::hasCurrent()) return nullptr;
    auto* h = ek::rt().context().find<MissingMediaHandler>();
    return h && h->report ? &h->report : nullptr;
}
}  // namespace

bool noteBrokenMedia(const std::string& what) {
    // A missing frame is asked for again every time its scene is built.
    if (ek::Runtime::hasCurrent()) {
        std::set<std::string>& said = ek::rt().context().get<BrokenMediaSeen>().said;
        if (!said.insert(what).second) return false;
        auto& trace = ek::rt().trace();
        if (trace.enabled())
            trace.emit("media", {{"broken", std::int64_t(said.size())}, {"what", what}});
    }
    std::fprintf(stderr, "emberkin: missing or broken media: %s\n", what.c_str());
    std::fflush(stderr);
    return true;
}

void reportMissingMedia(const std::string& what) {
    if (auto* h = handler()) {
        (*h)(what);
        return;
    }
    noteBrokenMedia(what);
#if defined(EMBERKIN_STRICT_ASSETS)
    // A stop with a message, not a crash: no core dump, no half-run cleanup
    // of objects that are still in use.
    std::fflush(nullptr);
    std::_Exit(kBrokenMediaExitCode);
#endif
}

void reportFatalMedia(const std::string& what) {
    if (auto* h = handler()) {
        (*h)(what);
    } else {
        std::fprintf(stderr, "emberkin: cannot start: %s\n", what.c_str());
    }
    ek::reportStartFailure(what);
}

const std::string& fatalMediaError() {
    return ek::startFailure();
}

void setMissingMediaHandler(std::function<void(const std::string&)> h) {
    if (!ek::Runtime::hasCurrent()) return;
    ek::rt().context().get<MissingMediaHandler>().report = std::move(h);
}

void installMissingMediaHandler() {
    ek::setMissingAssetHandler([](const std::string& what) { reportMissingMedia(what); });
}

}  // namespace emberkin
