/*
 * Imitates audio without playing any: loading records just a sound's name or a track's duration,
 * and playing writes trace events timed by the runtime's virtual clock. A name must be loaded
 * before it is played, otherwise the call does nothing and leaves no trace. poll has to run after
 * the clock moves, as it is what notices the end of a track.
 */
#include "platform/headless/VirtualAudioService.h"

#include <cmath>

namespace emberkin::platform {

namespace {
std::int64_t wholeMs(double ms) {
    return std::int64_t(std::llround(ms));
}
}  // namespace

bool VirtualAudioService::loadSound(const std::string& name, const std::uint8_t* data,
                                    std::size_t size) {
    if (!data || size == 0) return false;
    sounds_.insert(name);
    return true;
}

void VirtualAudioService::playSound(const std::string& name) {
    if (!sounds_.count(name)) return;
    ++soundsStarted_;
    runtime_.trace().emit("sound", {{"name", name}});
}

bool VirtualAudioService::loadMusic(const std::string& name, const std::uint8_t* data,
                                    std::size_t size, int durationMs) {
    if (!data || size == 0) return false;
    musicDurations_[name] = durationMs;
    return true;
}

void VirtualAudioService::playMusic(const std::string& name, double startMs) {
    auto it = musicDurations_.find(name);
    if (it == musicDurations_.end()) return;
    music_.start(startMs, runtime_.nowMs(), it->second);
    runtime_.trace().emit("music", {{"op", std::string("play")},
                                    {"pos", wholeMs(music_.position(runtime_.nowMs()))}});
}

void VirtualAudioService::stopMusic() {
    if (!music_.playing()) return;
    double pos = music_.stop(runtime_.nowMs());
    runtime_.trace().emit("music", {{"op", std::string("stop")}, {"pos", wholeMs(pos)}});
}

void VirtualAudioService::poll() {
    if (!music_.reachedEnd(runtime_.nowMs())) return;
    // Stopped before the callback, so that music started by the handler isn't stopped here. A
    // natural end writes no "stop" event, unlike stopMusic.
    music_.stop(runtime_.nowMs());
    if (onMusicEnd) onMusicEnd();
}

}  // namespace emberkin::platform
