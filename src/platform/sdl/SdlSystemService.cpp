/*
 * Checks an address before SDL opens it, dropping a refused one without telling the caller, and
 * switches the screen saver.
 */
#include "platform/sdl/SdlSystemService.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace emberkin::platform {

bool isOpenableUrl(const std::string& url) {
    if (url.empty() || url.size() > 2048) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;  // no spaces or control characters
    std::string lower(url.size(), '\0');
    // Taking unsigned char matters: std::tolower is undefined for negative values other than EOF.
    std::transform(url.begin(), url.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* scheme : {"https://", "http://", "market://", "itms-apps://"})
        if (lower.starts_with(scheme) && lower.size() > std::string(scheme).size()) return true;
    return false;
}

void SdlSystemService::openURL(const std::string& url) {
    // Traced before the check, so refused addresses are recorded too.
    if (trace_) trace_->emit("url", {{"url", url}});
    if (!isOpenableUrl(url)) return;
    SDL_OpenURL(url.c_str());
}

void SdlSystemService::keepAwake(bool on) {
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace emberkin::platform
