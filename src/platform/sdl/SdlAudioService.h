#pragma once
// Sound on SDL2_mixer: effects (WAV) fire and forget on 32 channels, one music
// (OGG Vorbis, played from memory) with start position, position and stop,
// looped by the mixer without a gap (so it never ends while the device plays;
// without a device its end is delivered on the game thread by poll()).
//
// Without a usable audio device the service stays silent but goes on keeping
// the music's position by the clock, so the game behaves the same.
#include <SDL_mixer.h>

#include <atomic>
#include <map>
#include <string>

#include "engine/Clock.h"
#include "engine/Services.h"
#include "engine/Trace.h"
#include "platform/sdl/MusicClock.h"

namespace emberkin::platform {

class SdlAudioService : public ek::AudioService {
  public:
    static constexpr int kChannels = 32;
    // Of the mixer's 128.
    static constexpr int kMusicVolume = 58;
    static constexpr int kEffectVolume = 96;
    // The limiter's ceiling, of full scale.
    static constexpr float kCeiling = 0.97f;

    // Opens the device; on failure the service is silent (see deviceOpen()).
    // With a trace, effects and music write "sound" and "music" events as
    // the headless driver's do.
    explicit SdlAudioService(const ek::Clock& clock, ek::Trace* trace = nullptr);
    ~SdlAudioService() override;
    SdlAudioService(const SdlAudioService&) = delete;
    SdlAudioService& operator=(const SdlAudioService&) = delete;

    bool loadSound(const std::string& name, const std::uint8_t* data, std::size_t size) override;
    void playSound(const std::string& name) override;
    bool loadMusic(const std::string& name, const std::uint8_t* data, std::size_t size,
                   int durationMs) override;
    void playMusic(const std::string& name, double startMs) override;
    void stopMusic() override;
    bool musicPlaying() const override;
    double musicPositionMs() const override;
    void poll() override;

    bool deviceOpen() const { return open_; }

  private:
    struct Music {
        Mix_Music* music = nullptr;
        int durationMs = 0;
    };
    struct Limiter {
        int channels = 2;
        float gain = 1, release = 0;
    };
    bool openDevice();
    void setUpMix();
    void halt();
    void traceMusic(const char* op, double positionMs);
    static void onMusicFinished();
    static void limit(int channel, void* stream, int length, void* limiter);

    const ek::Clock& clock_;
    ek::Trace* trace_ = nullptr;
    bool open_ = false;
    bool subsystem_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Music> music_;
    const Music* current_ = nullptr;
    bool mixerPlays_ = false;  // the mixer really plays current_
    MusicClock clockPosition_;
    Limiter limiter_;
    // The one static of the game: SDL_mixer's music-finished hook is a plain
    // function without user data, so it can reach no instance; it only raises
    // this flag (from the mixer's thread), which the service polls on the
    // game thread. One mixer per process, so one flag is enough.
    static std::atomic<bool> finished_;
};

}  // namespace emberkin::platform
