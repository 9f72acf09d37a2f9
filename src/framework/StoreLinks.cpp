/*
 * Builds the more-games and rating addresses from build settings or given values and hands them to
 * the system service. An empty page address or store id gives an empty result, which
 * openStoreLink() ignores.
 */
#include "framework/StoreLinks.h"

#include <cstdio>

#include "engine/Runtime.h"

namespace emberkin {

namespace {
// Query values go into an address as they are, except for characters that
// would break it.
std::string encodeQueryValue(const std::string& s) {
    std::string out;
    // The unsigned type keeps bytes above 127 positive, so 0xC3 becomes "%C3". The buffer holds
    // the percent sign, two digits and the closing zero.
    for (unsigned char c : s) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += char(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", unsigned(c));
            out += buf;
        }
    }
    return out;
}
}  // namespace

std::string moreGamesUrl(const std::string& pageAddress, const std::string& storeId) {
    if (pageAddress.empty()) return {};
    std::string url = pageAddress;
    // An address that already has a query is extended with '&'; otherwise '?' opens one.
    url += url.find('?') == std::string::npos ? '?' : '&';
    return url + "language=en&tag=" + encodeQueryValue(storeId);
}

std::string rateUrl(const std::string& storeId) {
    if (storeId.empty()) return {};
    return "market://details?id=" + encodeQueryValue(storeId);
}

std::string moreGamesUrl() {
    return moreGamesUrl(EMBERKIN_MORE_GAMES_URL, EMBERKIN_STORE_ID);
}

std::string rateUrl() {
    return rateUrl(EMBERKIN_STORE_ID);
}

void openStoreLink(const std::string& url) {
    if (url.empty()) return;
    // Without a system service the request is dropped.
    if (auto* system = ek::rt().services.system) system->openURL(url);
}

}  // namespace emberkin
