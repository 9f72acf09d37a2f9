#pragma once
// The headless driver's adverts: a stand-in banner that reports itself
// supported so that scripts can follow its visibility, and an interstitial
// service that never holds an advert. Each call is written to the trace:
//   "banner" {"visible"}                      shown or hidden
//   "interstitial" {"op": "start"|"cached"|"cache"|"show"}
#include "engine/Runtime.h"

namespace emberkin::platform {

class TracingAdvertService : public ek::AdvertService {
  public:
    explicit TracingAdvertService(ek::Trace& trace) : trace_(trace) {}
    bool bannerSupported() const override { return true; }
    void initBanner(const std::string&) override {}
    void showBanner() override { setBannerVisible(true); }
    void setBannerVisible(bool visible) override { trace_.emit("banner", {{"visible", visible}}); }
    void startInterstitial(const std::string&, const std::string&) override { op("start"); }
    bool interstitialCached() const override {
        op("cached");
        return false;
    }
    void cacheInterstitial() override { op("cache"); }
    void showInterstitial() override { op("show"); }

  private:
    void op(const char* name) const { trace_.emit("interstitial", {{"op", std::string(name)}}); }
    ek::Trace& trace_;
};

}  // namespace emberkin::platform
