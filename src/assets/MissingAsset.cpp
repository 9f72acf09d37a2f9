#include "assets/MissingAsset.h"

#include <cstdio>
#include <cstdlib>

#include "engine/StartFailure.h"
#include "engine/Texture.h"

namespace emberkin {

namespace {
std::function<void(const std::string&)>& handler() {
    static std::function<void(const std::string&)> h;
    return h;
}
}  // namespace

void reportMissingMedia(const std::string& what) {
    if (handler()) {
        handler()(what);
        return;
    }
#if defined(EMBERKIN_STRICT_ASSETS)
    std::fprintf(stderr, "emberkin: missing or broken media: %s\n", what.c_str());
    // A stop with a message, not a crash: no core dump, no half-run cleanup
    // of objects that are still in use.
    std::fflush(nullptr);
    std::_Exit(kBrokenMediaExitCode);
#else
    (void)what;
#endif
}

void reportFatalMedia(const std::string& what) {
    if (handler()) {
        handler()(what);
    } else {
        std::fprintf(stderr, "emberkin: cannot start: %s\n", what.c_str());
    }
    ek::reportStartFailure(what);
}

const std::string& fatalMediaError() {
    return ek::startFailure();
}

void setMissingMediaHandler(std::function<void(const std::string&)> h) {
    handler() = std::move(h);
}

void installMissingMediaHandler() {
    ek::setMissingAssetHandler([](const std::string& what) { reportMissingMedia(what); });
}

}  // namespace emberkin
