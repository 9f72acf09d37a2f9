#pragma once
// Audio for the headless driver and tests: decodes nothing and plays nothing,
// but knows which names were loaded, runs the music on the runtime's clock
// with the duration given to loadMusic (ending it there), and writes what it
// starts and stops to the trace:
//   "sound" {"name"}                  an effect that was started
//   "music" {"op": "play"|"stop", "pos": ms}
#include <map>
#include <set>
#include <string>

#include "engine/Runtime.h"
#include "platform/sdl/MusicClock.h"

namespace emberkin::platform {

class VirtualAudioService : public ek::AudioService {
  public:
    explicit VirtualAudioService(ek::Runtime& runtime) : runtime_(runtime) {}

    bool loadSound(const std::string& name, const std::uint8_t* data, std::size_t size) override;
    void playSound(const std::string& name) override;
    bool loadMusic(const std::string& name, const std::uint8_t* data, std::size_t size,
                   int durationMs) override;
    void playMusic(const std::string& name, double startMs) override;
    void stopMusic() override;
    bool musicPlaying() const override { return music_.playing(); }
    double musicPositionMs() const override { return music_.position(runtime_.nowMs()); }
    // Ends the music when its time is up and then calls onMusicEnd.
    void poll() override;

    int soundsStarted() const { return soundsStarted_; }

  private:
    ek::Runtime& runtime_;
    std::set<std::string> sounds_;
    std::map<std::string, int> musicDurations_;
    MusicClock music_;
    int soundsStarted_ = 0;
};

}  // namespace emberkin::platform
