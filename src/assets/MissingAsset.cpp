#include "assets/MissingAsset.h"

#include <cstdio>
#include <cstdlib>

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
    std::abort();
#else
    (void)what;
#endif
}

void setMissingMediaHandler(std::function<void(const std::string&)> h) {
    handler() = std::move(h);
}

void installMissingMediaHandler() {
    ek::setMissingAssetHandler([](const std::string& what) { reportMissingMedia(what); });
}

}  // namespace emberkin
