// The real mixer on SDL's dummy device, listened to through the mixer's
// post-mix hook: the loudest moments of the game stay under full scale, and
// the music wraps around its loop without a gap.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "assets/AssetsSource.h"
#include "engine/Clock.h"
#include "engine/Trace.h"
#include "platform/sdl/SdlAudioService.h"

namespace emberkin::platform {
namespace {

// What the device would play, as interleaved stereo samples of full scale 1.
struct Capture {
    std::mutex lock;
    std::vector<float> samples;
    bool on = false;
    Uint16 format = 0;

    static void hook(void* self, Uint8* stream, int len) {
        auto* c = static_cast<Capture*>(self);
        std::lock_guard<std::mutex> g(c->lock);
        if (!c->on) return;
        if (c->format == AUDIO_F32SYS) {
            const auto* s = reinterpret_cast<const float*>(stream);
            c->samples.insert(c->samples.end(), s, s + len / 4);
        } else {
            const auto* s = reinterpret_cast<const std::int16_t*>(stream);
            for (int i = 0; i < len / 2; ++i)
                c->samples.push_back(s[i] == INT16_MAX ? 1.0f : float(s[i]) / 32768.0f);
        }
    }
    std::vector<float> take() {
        std::lock_guard<std::mutex> g(lock);
        on = false;
        return std::move(samples);
    }
    void start() {
        std::lock_guard<std::mutex> g(lock);
        samples.clear();
        on = true;
    }
};

struct Levels {
    int fullScale = 0;  // samples at the limits, where the mix clipped
    double peak = 0;    // of full scale
    double rms = 0;
};

Levels levels(const std::vector<float>& s) {
    Levels l;
    double sum = 0;
    for (float v : s) {
        if (std::fabs(v) >= 1.0f) ++l.fullScale;
        l.peak = std::max(l.peak, double(std::fabs(v)));
        sum += double(v) * double(v);
    }
    l.rms = s.empty() ? 0 : std::sqrt(sum / double(s.size()));
    return l;
}

// The longest run of stereo frames that are exactly silent, in frames.
std::size_t longestSilence(const std::vector<float>& s) {
    std::size_t longest = 0, run = 0;
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        run = (s[i] == 0 && s[i + 1] == 0) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

class SdlAudioMixTest : public testing::Test {
  protected:
    void SetUp() override {
        audio_ = std::make_unique<SdlAudioService>(clock_);
        if (!audio_->deviceOpen()) GTEST_SKIP() << "no audio device, not even the dummy one";
        for (const std::string& name : AssetsSource::soundNames()) {
            const EmbeddedAsset* a = AssetsSource::get(name);
            ASSERT_TRUE(a && audio_->loadSound(name, a->data, a->size)) << name;
        }
        const EmbeddedAsset* m = AssetsSource::get(AssetsSource::kMusicName);
        ASSERT_TRUE(m &&
                    audio_->loadMusic(AssetsSource::kMusicName, m->data, m->size, m->durationMs));
        durationMs_ = m->durationMs;
        int frequency = 0, channels = 0;
        Mix_QuerySpec(&frequency, &capture_.format, &channels);
        ASSERT_EQ(channels, 2);
        Mix_SetPostMix(&Capture::hook, &capture_);
    }
    void TearDown() override {
        if (audio_ && audio_->deviceOpen()) Mix_SetPostMix(nullptr, nullptr);
        audio_.reset();
    }
    // Lets the device play for `ms` of real time.
    void listen(int ms) {
        for (int t = 0; t < ms; t += 10) {
            SDL_Delay(10);
            audio_->poll();
        }
    }

    ek::SteadyClock clock_;
    std::unique_ptr<SdlAudioService> audio_;
    Capture capture_;
    int durationMs_ = 0;
};

TEST_F(SdlAudioMixTest, MusicWithTheLoudestEffectsTogetherStaysUnderFullScale) {
    // The start of the game: the music, the first scene's click and the
    // logo; then a burst of egg pops and the summary's sounds on top.
    capture_.start();
    audio_->playMusic(AssetsSource::kMusicName, 0);
    audio_->playSound("clickSound");
    audio_->playSound("logoSound");
    listen(60);
    for (int i = 0; i < 4; ++i) {
        audio_->playSound("popSound");
        audio_->playSound("pop08Sound");
        listen(30);
    }
    audio_->playSound("explosionSound");
    audio_->playSound("summaryWinSound");
    audio_->playSound("fireParticleSound");
    audio_->playSound("eggHatchSound");
    listen(900);
    const Levels l = levels(capture_.take());
    RecordProperty("peak", std::to_string(l.peak));
    RecordProperty("rms", std::to_string(l.rms));
    std::printf("mix: %d full-scale samples, peak %.3f, rms %.3f\n", l.fullScale, l.peak, l.rms);
    EXPECT_EQ(l.fullScale, 0);
    // Headroom is not silence: the effects still come through loudly.
    EXPECT_GT(l.peak, 0.5);
}

TEST_F(SdlAudioMixTest, TheMusicLoopsInTheMixerWithoutAGapAndKeepsItsPosition) {
    ASSERT_GT(durationMs_, 1000);
    bool ended = false;
    audio_->onMusicEnd = [&] { ended = true; };
    capture_.start();
    audio_->playMusic(AssetsSource::kMusicName, durationMs_ - 250);
    listen(600);
    const std::vector<float> s = capture_.take();
    const std::size_t silence = longestSilence(s);
    std::printf("loop: longest silence %zu frames (%.2f ms) in %zu frames\n", silence,
                double(silence) * 1000.0 / MIX_DEFAULT_FREQUENCY, s.size() / 2);
    // The device may start with a buffer of silence before the music; after
    // it, the wrap must not leave one of even a millisecond.
    std::size_t first = 0;
    while (first < s.size() && s[first] == 0) ++first;
    EXPECT_LT(longestSilence(std::vector<float>(s.begin() + long(first & ~1u), s.end())),
              std::size_t(MIX_DEFAULT_FREQUENCY / 1000));
    EXPECT_FALSE(ended) << "a looping music never ends";
    EXPECT_TRUE(audio_->musicPlaying());
    // Past the loop the position starts again from the beginning (it began
    // 250 ms before the end).
    const double pos = audio_->musicPositionMs();
    EXPECT_GE(pos, 0);
    EXPECT_LT(pos, durationMs_ - 250);
    // Stopped, it keeps the position it had reached for the next start.
    audio_->stopMusic();
    const double kept = audio_->musicPositionMs();
    EXPECT_GE(kept, pos);
    EXPECT_LT(kept, durationMs_ - 250);
    listen(50);
    EXPECT_EQ(audio_->musicPositionMs(), kept);
}

// In a window the trace tells what was played as the headless driver's does:
// a known effect once per play, nothing for an unknown one, and the music's
// start and stop with its position.
TEST(SdlAudioTrace, EffectsAndMusicAreWrittenAsTheHeadlessDriverWritesThem) {
    ek::SteadyClock clock;
    ek::Trace trace;
    std::vector<std::string> lines;
    trace.setSink([&](const std::string& ev, const std::vector<ek::TraceField>& f) {
        lines.push_back(ek::traceLine(0, 0, ev, f));
    });
    SdlAudioService audio(clock, &trace);
    const EmbeddedAsset* click = AssetsSource::get("clickSound");
    ASSERT_TRUE(click && audio.loadSound("clickSound", click->data, click->size));
    const EmbeddedAsset* m = AssetsSource::get(AssetsSource::kMusicName);
    ASSERT_TRUE(m && audio.loadMusic("tune", m->data, m->size, m->durationMs));
    audio.playSound("clickSound");
    audio.playSound("noSuchSound");
    audio.playSound("clickSound");
    audio.playMusic("tune", 1500);
    audio.playMusic("noSuchTune", 0);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], R"({"t":0,"frame":0,"ev":"sound","name":"clickSound"})");
    EXPECT_EQ(lines[1], lines[0]);
    EXPECT_EQ(lines[2], R"({"t":0,"frame":0,"ev":"music","op":"play","pos":1500})");
    audio.stopMusic();
    audio.stopMusic();  // stopped already: nothing more
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[3].starts_with(R"({"t":0,"frame":0,"ev":"music","op":"stop","pos":)"))
        << lines[3];
}

}  // namespace
}  // namespace emberkin::platform
