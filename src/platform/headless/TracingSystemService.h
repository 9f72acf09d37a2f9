#pragma once
// The headless driver's system service: opens nothing and exits nothing, but
// writes "url" {"url"} and "exit" to the trace; the driver stops after the
// command during which the game asked to exit.
#include "engine/Runtime.h"

namespace emberkin::platform {

class TracingSystemService : public ek::SystemService {
  public:
    explicit TracingSystemService(ek::Trace& trace) : trace_(trace) {}
    void openURL(const std::string& url) override { trace_.emit("url", {{"url", url}}); }
    void exitApplication() override {
        exitRequested_ = true;
        trace_.emit("exit");
    }
    void keepAwake(bool) override {}
    bool exitRequested() const { return exitRequested_; }

  private:
    ek::Trace& trace_;
    bool exitRequested_ = false;
};

}  // namespace emberkin::platform
