/*
 * Synthesises sound as mono float sample buffers. render, noise and crackle create a buffer by
 * asking a function for one sample at a time, passing the time in seconds. filter, shape and
 * saturate change a buffer in place, and mixInto layers one buffer over another. Oscillator,
 * Biquad and Rng carry state from call to call, so their samples have to be drawn in time order.
 * finish belongs at the end of the chain, because a later change would alter the peak level it
 * sets.
 */
#include "AudioSynth.h"

#include <algorithm>
#include <cmath>

namespace mediagen::synth {

int toSamples(double seconds) {
    return static_cast<int>(std::lround(seconds * kSampleRate));
}

double midiToHz(double midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

std::uint64_t Rng::next() {
    // The step is odd, so the state runs through all 2^64 values before repeating, and a seed of
    // zero works as well as another.
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::uniform() {
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so 1.0 is not
    // reached.
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::bipolar() {
    return uniform() * 2.0 - 1.0;
}

namespace {

// Correction for the step of a discontinuous waveform, t is the phase, dt the increment.
double polyBlep(double t, double dt) {
    // Just after the wrap the correction climbs from -1 to 0. With dt 0 neither branch runs, so
    // nothing is divided by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

float Oscillator::next(double freqHz) {
    // Staying below half a cycle per sample keeps the two polyBlep windows apart and lets one
    // subtraction wrap the phase.
    const double dt = std::clamp(freqHz / kSampleRate, 0.0, 0.49);
    double v = 0.0;
    switch (_wave) {
        case Wave::Sine:
            v = std::sin(kTwoPi * _phase);
            break;
        case Wave::Triangle:
            // Phase 0 gives +1 and phase 0.5 gives -1. The wave has corners but no step, so it
            // needs no polyBlep.
            v = 4.0 * std::abs(_phase - 0.5) - 1.0;
            break;
        case Wave::Square: {
            v = _phase < 0.5 ? 1.0 : -1.0;
            v += polyBlep(_phase, dt);
            // The falling edge lies at phase 0.5; shifting by half a cycle moves it to the wrap
            // point polyBlep expects.
            double shifted = _phase + 0.5;
            if (shifted >= 1.0) shifted -= 1.0;
            v -= polyBlep(shifted, dt);
            break;
        }
        case Wave::Saw:
            v = 2.0 * _phase - 1.0 - polyBlep(_phase, dt);
            break;
    }
    _phase += dt;
    if (_phase >= 1.0) _phase -= 1.0;
    return static_cast<float>(v);
}

Biquad::Biquad(FilterType type, double cutoffHz, double q) : _type(type) {
    set(cutoffHz, q);
}

// Replaces the coefficients but leaves the stored samples alone, so a sweep continues without
// restarting the filter.
void Biquad::set(double cutoffHz, double q) {
    const double f = std::clamp(cutoffHz, 10.0, kSampleRate * 0.45);
    q = std::max(q, 0.05);
    const double w = kTwoPi * f / kSampleRate;
    const double cw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (_type) {
        case FilterType::Lowpass:
            b0 = (1.0 - cw) / 2.0;
            b1 = 1.0 - cw;
            b2 = b0;
            break;
        case FilterType::Highpass:
            b0 = (1.0 + cw) / 2.0;
            b1 = -(1.0 + cw);
            b2 = b0;
            break;
        case FilterType::Bandpass:  // constant 0 dB peak gain
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            break;
    }
    const double a0 = 1.0 + alpha;
    _b0 = b0 / a0;
    _b1 = b1 / a0;
    _b2 = b2 / a0;
    _a1 = -2.0 * cw / a0;
    _a2 = (1.0 - alpha) / a0;
}

float Biquad::process(float x) {
    const double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    // The older sample must move first, or _x2 would receive the new input.
    _x2 = _x1;
    _x1 = x;
    _y2 = _y1;
    _y1 = y;
    return static_cast<float>(y);
}

double attackDecay(double t, double attack, double decay) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    // 6.907755 is ln 1000, so the level is 0.001 once decay seconds have passed after the attack.
    return std::exp(-(t - attack) * 6.907755 / decay);
}

double glide(double t, double duration, double f0, double f1) {
    if (t <= 0.0) return f0;
    if (t >= duration) return f1;
    // Equal times give equal ratios: 200 to 800 Hz passes 400 Hz halfway. Both frequencies must be
    // nonzero with the same sign.
    return f0 * std::pow(f1 / f0, t / duration);
}

double hump(double t, double start, double end) {
    if (t <= start || t >= end) return 0.0;
    return 0.5 - 0.5 * std::cos(kTwoPi * (t - start) / (end - start));
}

Buffer render(double seconds, const std::function<float(double t)>& sample) {
    Buffer out(static_cast<std::size_t>(toSamples(seconds)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = sample(static_cast<double>(i) / kSampleRate);
    }
    return out;
}

Buffer noise(double seconds, Rng& rng) {
    return render(seconds, [&](double) { return static_cast<float>(rng.bipolar()); });
}

Buffer crackle(double seconds, double perSecond, Rng& rng) {
    const double chance = perSecond / kSampleRate;
    return render(seconds, [&](double) {
        // A second number is drawn only when a click fires, so changing the rate also changes the
        // later random values.
        return rng.uniform() < chance ? static_cast<float>(rng.bipolar()) : 0.0f;
    });
}

void filter(Buffer& buffer, FilterType type, const std::function<double(double t)>& cutoffHz,
            double q) {
    Biquad biquad(type, cutoffHz(0.0), q);
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        // Recomputing the coefficients every 16 samples is smooth enough for sweeps.
        if ((i & 15) == 0) biquad.set(cutoffHz(static_cast<double>(i) / kSampleRate), q);
        buffer[i] = biquad.process(buffer[i]);
    }
}

void shape(Buffer& buffer, const std::function<double(double t)>& gain) {
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        buffer[i] = static_cast<float>(buffer[i] * gain(static_cast<double>(i) / kSampleRate));
    }
}

void saturate(Buffer& buffer, double drive) {
    // Dividing by tanh(drive) keeps an input of 1 at 1; drive must not be zero.
    const double norm = std::tanh(drive);
    for (float& s : buffer) s = static_cast<float>(std::tanh(s * drive) / norm);
}

void mixInto(Buffer& dst, const Buffer& src, double atSeconds, double gain) {
    // A negative start is moved to 0, which shifts src rather than cutting it.
    const std::size_t start = static_cast<std::size_t>(std::max(0, toSamples(atSeconds)));
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) {
        dst[start + i] += static_cast<float>(src[i] * gain);
    }
}

float peakOf(const Buffer& buffer) {
    float peak = 0.0f;
    for (float s : buffer) peak = std::max(peak, std::abs(s));
    return peak;
}

void trimSilence(Buffer& buffer, double floorDb) {
    // At -60 dB the threshold is 0.001 of the peak. A silent buffer has threshold 0 and is trimmed
    // to empty.
    const float threshold = static_cast<float>(peakOf(buffer) * std::pow(10.0, floorDb / 20.0));
    std::size_t end = buffer.size();
    while (end > 0 && std::abs(buffer[end - 1]) <= threshold) --end;
    buffer.resize(end);
}

void finish(Buffer& buffer, double peakDb, double fadeInSeconds, double fadeOutSeconds) {
    // One-pole DC blocker (about 10 Hz) so asymmetric envelopes leave no offset.
    double prevIn = 0.0;
    double prevOut = 0.0;
    const double r = 1.0 - kTwoPi * 10.0 / kSampleRate;
    for (float& s : buffer) {
        const double out = s - prevIn + r * prevOut;
        prevIn = s;
        prevOut = out;
        s = static_cast<float>(out);
    }
    const std::size_t n = buffer.size();
    const std::size_t fadeIn = std::min(n, static_cast<std::size_t>(toSamples(fadeInSeconds)));
    const std::size_t fadeOut = std::min(n, static_cast<std::size_t>(toSamples(fadeOutSeconds)));
    for (std::size_t i = 0; i < fadeIn; ++i) {
        buffer[i] = static_cast<float>(buffer[i] * static_cast<double>(i) / fadeIn);
    }
    for (std::size_t i = 0; i < fadeOut; ++i) {
        const double g = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / fadeOut);
        buffer[n - 1 - i] = static_cast<float>(buffer[n - 1 - i] * g);
    }
    // Measured after the DC filter and the fades, since both change the peak. A silent buffer
    // returns before the division.
    const float peak = peakOf(buffer);
    if (peak <= 0.0f) return;
    const double gain = std::pow(10.0, peakDb / 20.0) / peak;
    for (float& s : buffer) s = static_cast<float>(s * gain);
}

}  // namespace mediagen::synth
