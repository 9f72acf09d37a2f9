#include "platform/sdl/SdlAudioService.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace emberkin::platform {

std::atomic<bool> SdlAudioService::finished_{false};

namespace {

// ALSA writes a dozen lines to standard error while SDL probes for a device
// that is not there; the game says it in one line of its own instead.
class QuietStandardError {
  public:
    QuietStandardError() {
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
        std::fflush(stderr);
        saved_ = dup(2);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, 2);
        if (null >= 0) close(null);
#endif
    }
    ~QuietStandardError() {
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, 2);
            close(saved_);
        }
#endif
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

  private:
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
    int saved_ = -1;
#endif
};

}  // namespace

SdlAudioService::SdlAudioService(const ek::Clock& clock, ek::Trace* trace)
    : clock_(clock), trace_(trace) {
    open_ = openDevice();
}

bool SdlAudioService::openDevice() {
    auto tryOpen = [this]() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        subsystem_ = true;
        // Mixed in floats, which do not clip while channels add up; the
        // limiter below brings the sum under full scale.
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_F32SYS, 2, 1024) == 0) return true;
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return false;
    };
    bool opened = false;
    {
        QuietStandardError quiet;
        opened = tryOpen();
    }
    if (!opened) {
        std::cerr << "emberkin: no sound device, playing silently\n";
        // A machine without sound hardware, or a broken device: keep running
        // without sound. The dummy driver still lets the mixer decode and
        // keep time, unless the user chose a driver on purpose.
        opened = std::getenv("SDL_AUDIODRIVER") == nullptr &&
                 SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy") && tryOpen();
    }
    if (opened) {
        Mix_Init(MIX_INIT_OGG);
        Mix_AllocateChannels(kChannels);
        Mix_HookMusicFinished(&SdlAudioService::onMusicFinished);
        setUpMix();
        return true;
    }
    return false;
}

void SdlAudioService::setUpMix() {
    // Music under the effects: together they keep headroom (effects peak at
    // 0.89, the music at 0.54 of full scale), and the effects stay loud.
    Mix_VolumeMusic(kMusicVolume);
    Mix_Volume(-1, kEffectVolume);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_F32SYS) return;
    limiter_.channels = channels;
    limiter_.release = 1.0f / (0.1f * float(frequency));  // back to full gain in 0.1 s
    Mix_RegisterEffect(MIX_CHANNEL_POST, &SdlAudioService::limit, nullptr, &limiter_);
}

// Several loud effects at once would still add up past full scale: the gain
// drops at once to keep the sum under the ceiling and recovers smoothly.
void SdlAudioService::limit(int, void* stream, int length, void* data) {
    auto* l = static_cast<Limiter*>(data);
    auto* s = static_cast<float*>(stream);
    const int channels = l->channels > 0 ? l->channels : 1;
    const int frames = length / int(sizeof(float)) / channels;
    for (int f = 0; f < frames; ++f) {
        float* frame = s + f * channels;
        float peak = 0;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
        const float target = peak > kCeiling ? kCeiling / peak : 1.0f;
        l->gain = target < l->gain ? target : std::min(target, l->gain + l->release);
        if (l->gain < 1.0f)
            for (int c = 0; c < channels; ++c) frame[c] *= l->gain;
    }
}

SdlAudioService::~SdlAudioService() {
    if (open_) {
        Mix_HookMusicFinished(nullptr);
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
    }
    for (auto& [n, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    for (auto& [n, m] : music_)
        if (m.music) Mix_FreeMusic(m.music);
    if (open_) {
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioService::onMusicFinished() {
    finished_.store(true);
}

bool SdlAudioService::loadSound(const std::string& name, const std::uint8_t* data,
                                std::size_t size) {
    if (!data || size == 0 || size > std::size_t(INT32_MAX)) return false;
    if (!open_) {
        chunks_[name] = nullptr;  // known, silent
        return true;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(data, int(size)), 1);
    if (!chunk) return false;
    if (auto it = chunks_.find(name); it != chunks_.end() && it->second) Mix_FreeChunk(it->second);
    chunks_[name] = chunk;
    return true;
}

void SdlAudioService::playSound(const std::string& name) {
    auto it = chunks_.find(name);
    if (it == chunks_.end()) return;
    if (trace_) trace_->emit("sound", {{"name", name}});
    if (!it->second) return;
    // Every channel busy: this effect is simply not heard.
    Mix_PlayChannel(-1, it->second, 0);
}

bool SdlAudioService::loadMusic(const std::string& name, const std::uint8_t* data, std::size_t size,
                                int durationMs) {
    if (!data || size == 0 || size > std::size_t(INT32_MAX)) return false;
    Music m;
    m.durationMs = durationMs;
    if (open_) {
        // The mixer reads the bytes while playing: they must outlive the music
        // (the game's embedded media live for the whole run).
        m.music = Mix_LoadMUSType_RW(SDL_RWFromConstMem(data, int(size)), MUS_OGG, 1);
        if (!m.music) return false;
        if (durationMs <= 0) {
            double d = Mix_MusicDuration(m.music);
            if (d > 0) m.durationMs = int(d * 1000);
        }
    }
    if (auto it = music_.find(name); it != music_.end()) {
        if (current_ == &it->second) halt();
        if (it->second.music) Mix_FreeMusic(it->second.music);
    }
    music_[name] = m;
    return true;
}

void SdlAudioService::halt() {
    if (mixerPlays_) Mix_HaltMusic();
    mixerPlays_ = false;
    // Halting fires the finished hook too; only a natural end is an end.
    finished_.store(false);
    clockPosition_.stop(clock_.nowMs());
    current_ = nullptr;
}

void SdlAudioService::playMusic(const std::string& name, double startMs) {
    auto it = music_.find(name);
    if (it == music_.end()) return;
    if (current_) halt();
    current_ = &it->second;
    const double now = clock_.nowMs();
    clockPosition_.start(startMs, now, it->second.durationMs);
    double seconds = startMs > 0 ? startMs / 1000.0 : 0.0;
    // The mixer loops the music itself, from its beginning, without the gap
    // of a restart from the frame loop; its position wraps with it. When the
    // mixer cannot start it, the music runs silently on the clock (and ends
    // there, for the game to start it again).
    mixerPlays_ =
        open_ && it->second.music && Mix_FadeInMusicPos(it->second.music, -1, 0, seconds) == 0;
    traceMusic("play", clockPosition_.position(now));
}

void SdlAudioService::traceMusic(const char* op, double positionMs) {
    if (trace_)
        trace_->emit("music",
                     {{"op", std::string(op)}, {"pos", std::int64_t(std::llround(positionMs))}});
}

void SdlAudioService::stopMusic() {
    if (!current_) return;
    double pos = musicPositionMs();
    halt();
    traceMusic("stop", pos);
    clockPosition_.start(pos, clock_.nowMs(), 0);
    clockPosition_.stop(clock_.nowMs());
}

bool SdlAudioService::musicPlaying() const {
    return current_ != nullptr;
}

double SdlAudioService::musicPositionMs() const {
    if (mixerPlays_ && current_ && Mix_PlayingMusic()) {
        double s = Mix_GetMusicPosition(current_->music);
        if (s >= 0) return s * 1000.0;
    }
    return clockPosition_.position(clock_.nowMs());
}

void SdlAudioService::poll() {
    if (!current_) return;
    bool ended = false;
    if (mixerPlays_) {
        ended = finished_.exchange(false);
    } else {
        ended = clockPosition_.reachedEnd(clock_.nowMs());
    }
    if (!ended) return;
    clockPosition_.stop(clock_.nowMs());
    current_ = nullptr;
    mixerPlays_ = false;
    if (onMusicEnd) onMusicEnd();
}

}  // namespace emberkin::platform
