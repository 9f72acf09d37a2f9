#pragma once
// The two addresses that the edition with More and Rate buttons opens, built
// in one place so that the welcome screen and the failed summary open the
// same pages. An empty result means the build does not configure that page,
// and nothing is opened.
#include <string>

namespace emberkin {

// The more-games page with its query ("language" and "tag").
std::string moreGamesUrl(const std::string& pageAddress, const std::string& storeId);
// The store's rating page of the application.
std::string rateUrl(const std::string& storeId);
// The same with the addresses set for this build.
std::string moreGamesUrl();
std::string rateUrl();
// Opens a non-empty address in the device's browser or store.
void openStoreLink(const std::string& url);

}  // namespace emberkin
