#pragma once
// Adverts where there is no advert network: no banner, and interstitial
// requests that do nothing.
#include "engine/Services.h"

namespace emberkin::platform {

class NoAdvertService : public ek::AdvertService {
  public:
    bool bannerSupported() const override { return false; }
    void initBanner(const std::string&) override {}
    void showBanner() override {}
    void setBannerVisible(bool) override {}
    void startInterstitial(const std::string&, const std::string&) override {}
    bool interstitialCached() const override { return false; }
    void cacheInterstitial() override {}
    void showInterstitial() override {}
};

}  // namespace emberkin::platform
