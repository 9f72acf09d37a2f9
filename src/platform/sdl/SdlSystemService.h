#pragma once
// Browser, exit and keep-awake on SDL2. Exiting only raises a flag: the frame
// loop ends at the end of the current frame.
#include <string>

#include "engine/Services.h"
#include "engine/Trace.h"

namespace emberkin::platform {

// Only web and store addresses are handed to the system: SDL_OpenURL passes
// its text to the desktop's opener, which would also open local files and
// programs.
bool isOpenableUrl(const std::string& url);

class SdlSystemService : public ek::SystemService {
  public:
    // With a trace, "url" {"url"} and "exit" are written to it as the
    // headless driver writes them.
    explicit SdlSystemService(ek::Trace* trace = nullptr) : trace_(trace) {}
    void openURL(const std::string& url) override;
    void exitApplication() override {
        exitRequested_ = true;
        if (trace_) trace_->emit("exit");
    }
    void keepAwake(bool on) override;
    bool exitRequested() const { return exitRequested_; }

  private:
    ek::Trace* trace_ = nullptr;
    bool exitRequested_ = false;
};

}  // namespace emberkin::platform
