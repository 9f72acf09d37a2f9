#pragma once
// A small synthesis kit for the effects and the music: seeded noise, band-limited
// oscillators, biquad filters, envelopes and buffer helpers. Everything works on
// mono float buffers at one fixed sample rate.
#include <cstdint>
#include <functional>
#include <vector>

namespace mediagen::synth {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Buffer = std::vector<float>;

int toSamples(double seconds);
double midiToHz(double midiNote);

// Deterministic noise source (splitmix64); the standard distributions differ between
// library versions, so the media would not be reproducible with them.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : _state(seed) {}
    std::uint64_t next();
    double uniform();  // [0, 1)
    double bipolar();  // [-1, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

  private:
    std::uint64_t _state;
};

enum class Wave { Sine, Triangle, Square, Saw };

// Free-running oscillator; square and saw use polyBLEP so high notes do not alias.
class Oscillator {
  public:
    explicit Oscillator(Wave wave, double phase = 0.0) : _wave(wave), _phase(phase) {}
    float next(double freqHz);

  private:
    Wave _wave;
    double _phase;
};

enum class FilterType { Lowpass, Highpass, Bandpass };

// RBJ biquad; the cutoff may be changed every sample for sweeps.
class Biquad {
  public:
    Biquad(FilterType type, double cutoffHz, double q);
    void set(double cutoffHz, double q);
    float process(float x);

  private:
    FilterType _type;
    double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

// Linear attack, then an exponential decay that reaches -60 dB after `decay` seconds.
double attackDecay(double t, double attack, double decay);
// Exponential glide from f0 to f1 over `duration` seconds, holding f1 afterwards.
double glide(double t, double duration, double f0, double f1);
// Smooth 0..1..0 hump over [start, end], raised-cosine shaped.
double hump(double t, double start, double end);

Buffer render(double seconds, const std::function<float(double t)>& sample);
Buffer noise(double seconds, Rng& rng);
// Sparse random clicks: each sample fires with the given rate per second.
Buffer crackle(double seconds, double perSecond, Rng& rng);
void filter(Buffer& buffer, FilterType type, const std::function<double(double t)>& cutoffHz,
            double q);
void shape(Buffer& buffer, const std::function<double(double t)>& gain);
void saturate(Buffer& buffer, double drive);
// Adds src into dst starting at `atSeconds`, growing dst when needed.
void mixInto(Buffer& dst, const Buffer& src, double atSeconds, double gain = 1.0);

// Removes DC, fades the ends to avoid clicks and normalises the peak to `peakDb` dBFS.
void finish(Buffer& buffer, double peakDb = -1.0, double fadeInSeconds = 0.002,
            double fadeOutSeconds = 0.01);
float peakOf(const Buffer& buffer);
// Drops the tail once it has fallen below `floorDb` relative to the peak.
void trimSilence(Buffer& buffer, double floorDb = -60.0);

}  // namespace mediagen::synth
