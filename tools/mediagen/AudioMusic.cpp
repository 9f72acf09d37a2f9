// "dragonMusic": a cheerful 20-bar island tune (ukulele strums, round bass, a horn-like
// melody with echoes, glockenspiel and light drums). Every voice is written into a circular
// buffer, so notes and echoes that ring past the last bar wrap into the first: the file loops
// without a seam.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Audio.h"
#include "AudioEncode.h"
#include "AudioSynth.h"
#include "Parallel.h"

namespace mediagen {

namespace {

using namespace synth;

constexpr int kBars = 20;
constexpr int kBeatsPerBar = 4;
constexpr int kSamplesPerBeat = kSampleRate / 2;  // 120 beats per minute
constexpr int kSamplesPerBar = kSamplesPerBeat * kBeatsPerBar;
constexpr int kLoopSamples = kSamplesPerBar * kBars;
constexpr double kEighth = 0.25;  // seconds

// --- score ---------------------------------------------------------------------------------

struct Chord {
    const char* name;
    int bass;        // MIDI note of the root in the bass register
    int voicing[4];  // strummed notes, low to high
};

constexpr Chord kChords[] = {
    {"C", 36, {60, 64, 67, 72}}, {"G", 43, {59, 62, 67, 71}},  {"Am", 45, {57, 60, 64, 69}},
    {"F", 41, {57, 60, 65, 69}}, {"Em", 40, {59, 64, 67, 71}}, {"Dm", 38, {57, 62, 65, 69}},
};

// One chord per bar: two eight-bar sections and a four-bar turnaround back to the top.
constexpr const char* kProgression[kBars] = {
    "C",  "G", "Am", "F",  "C", "G", "F", "G",  // A
    "F",  "G", "Em", "Am", "F", "G", "C", "C",  // B
    "Am", "F", "Dm", "G",                       // turnaround
};

// The melody, one bar per string: note name with octave (or r for a rest), then its length
// in eighths; every bar adds up to eight eighths.
constexpr const char* kMelody[kBars] = {
    "G4:1 C5:1 E5:2 D5:1 C5:1 E5:2",
    "D5:2 B4:2 G4:2 B4:1 D5:1",
    "C5:1 E5:1 A5:2 G5:2 E5:2",
    "F5:3 E5:1 D5:2 C5:2",
    "G4:1 C5:1 E5:2 G5:2 E5:2",
    "D5:2 G5:2 F5:1 E5:1 D5:2",
    "C5:2 A4:2 F5:2 E5:1 D5:1",
    "D5:2 B4:1 C5:1 D5:4",
    "A5:2 G5:1 F5:1 C5:2 F5:2",
    "G5:2 F5:1 E5:1 D5:2 B4:2",
    "E5:2 G5:2 B5:2 G5:2",
    "A5:3 G5:1 E5:2 C5:2",
    "F5:2 A5:2 C6:2 A5:2",
    "G5:2 F5:2 E5:2 D5:2",
    "E5:2 G5:2 C6:4",
    "r:8",
    "E5:1 r:1 E5:1 A5:1 G5:2 E5:2",
    "F5:1 r:1 F5:1 A5:1 G5:2 F5:2",
    "D5:2 F5:2 A5:2 F5:2",
    "G5:2 F5:1 E5:1 D5:2 B4:2",
};

struct Note {
    int midi;  // -1 for a rest
    int eighths;
};

const Chord& chordNamed(std::string_view name) {
    for (const Chord& c : kChords) {
        if (name == c.name) return c;
    }
    throw std::logic_error("dragonMusic: unknown chord " + std::string(name));
}

int parsePitch(std::string_view text) {
    static constexpr int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text == "r") return -1;
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') {
        throw std::logic_error("dragonMusic: bad note " + std::string(text));
    }
    int semitone = kLetters[text[0] - 'A'];
    std::size_t i = 1;
    if (text[i] == '#') {
        ++semitone;
        ++i;
    } else if (text[i] == 'b') {
        --semitone;
        ++i;
    }
    if (i + 1 != text.size() || text[i] < '0' || text[i] > '9') {
        throw std::logic_error("dragonMusic: bad note " + std::string(text));
    }
    return (text[i] - '0' + 1) * 12 + semitone;
}

std::vector<Note> parseBar(std::string_view bar) {
    std::vector<Note> notes;
    int total = 0;
    while (!bar.empty()) {
        const std::size_t space = bar.find(' ');
        const std::string_view token = bar.substr(0, space);
        bar = space == std::string_view::npos ? std::string_view{} : bar.substr(space + 1);
        if (token.empty()) continue;
        const std::size_t colon = token.find(':');
        if (colon == std::string_view::npos) {
            throw std::logic_error("dragonMusic: bad token " + std::string(token));
        }
        const int length = std::stoi(std::string(token.substr(colon + 1)));
        notes.push_back({parsePitch(token.substr(0, colon)), length});
        total += length;
    }
    if (total != 8) throw std::logic_error("dragonMusic: a melody bar is not eight eighths long");
    return notes;
}

// --- instruments ---------------------------------------------------------------------------

// Karplus-Strong string with a fractional delay, so high strings stay in tune.
Buffer pluck(double freq, double seconds, Rng& rng) {
    const double delay = kSampleRate / freq;
    const std::size_t size = static_cast<std::size_t>(delay) + 2;
    std::vector<double> line(size);
    double lowpassed = 0.0;
    for (double& s : line) {  // a soft, slightly filtered pick
        lowpassed += 0.5 * (rng.bipolar() - lowpassed);
        s = lowpassed;
    }
    const double release = 0.06;
    Buffer out(static_cast<std::size_t>(toSamples(seconds + release)));
    std::size_t write = 0;
    double prev = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double readPos = static_cast<double>(write) - delay;
        while (readPos < 0) readPos += static_cast<double>(size);
        const std::size_t r0 = static_cast<std::size_t>(readPos) % size;
        const std::size_t r1 = (r0 + 1) % size;
        const double frac = readPos - std::floor(readPos);
        const double current = line[r0] * (1.0 - frac) + line[r1] * frac;
        const double damped = 0.996 * 0.5 * (current + prev);
        prev = current;
        line[write] = damped;
        write = (write + 1) % size;
        const double t = static_cast<double>(i) / kSampleRate;
        double env = std::min(1.0, t / 0.002);  // a pick, not a click
        if (t > seconds) env *= std::exp(-(t - seconds) * 6.9 / release);
        out[i] = static_cast<float>(current * env);
    }
    return out;
}

Buffer bassNote(double freq, double seconds) {
    const double release = 0.05;
    return render(seconds + release, [=](double t) {
        const double body = std::sin(kTwoPi * freq * t) + 0.35 * std::sin(kTwoPi * 2 * freq * t) +
                            0.12 * std::sin(kTwoPi * 3 * freq * t) * std::exp(-t * 12.0);
        double env = std::min(1.0, t / 0.005) * (0.65 + 0.35 * std::exp(-t * 8.0));
        if (t > seconds) env *= std::exp(-(t - seconds) * 6.9 / release);
        return static_cast<float>(std::tanh(1.3 * body * env) / std::tanh(1.3));
    });
}

// A round, slightly hollow horn: odd harmonics stronger, vibrato arriving late.
Buffer leadNote(double freq, double seconds) {
    const double release = 0.08;
    double phase = 0.0;  // accumulated, so the vibrato stays a gentle wobble
    return render(seconds + release, [=](double t) mutable {
        const double vibrato =
            1.0 + 0.005 * std::sin(kTwoPi * 5.2 * t) * std::clamp((t - 0.15) / 0.2, 0.0, 1.0);
        phase += kTwoPi * freq * vibrato / kSampleRate;
        const double v = std::sin(phase) + 0.4 * std::sin(2 * phase) + 0.3 * std::sin(3 * phase) +
                         0.08 * std::sin(4 * phase) + 0.1 * std::sin(5 * phase);
        double env = std::min(1.0, t / 0.015) * (0.8 + 0.2 * std::exp(-t * 6.0));
        if (t > seconds) env *= std::exp(-(t - seconds) * 6.9 / release);
        return static_cast<float>(v * env);
    });
}

Buffer glockNote(double freq) {
    return render(0.9, [=](double t) {
        const double v = std::sin(kTwoPi * freq * t) * attackDecay(t, 0.001, 0.8) +
                         0.3 * std::sin(kTwoPi * freq * 2.76 * t) * attackDecay(t, 0.001, 0.3) +
                         0.12 * std::sin(kTwoPi * freq * 5.4 * t) * attackDecay(t, 0.001, 0.12);
        return static_cast<float>(v);
    });
}

Buffer kick() {
    Oscillator osc(Wave::Sine);
    return render(0.3, [&osc](double t) {
        return static_cast<float>(osc.next(glide(t, 0.07, 130, 48)) * attackDecay(t, 0.001, 0.28));
    });
}

Buffer clap(Rng& rng) {
    Buffer out = noise(0.2, rng);
    filter(
        out, FilterType::Bandpass, [](double) { return 1600.0; }, 1.1);
    // Three quick slaps and a short tail, like hands.
    shape(out, [](double t) {
        const double slaps = attackDecay(t, 0.0005, 0.012) + attackDecay(t - 0.01, 0.0005, 0.012) +
                             attackDecay(t - 0.02, 0.0005, 0.15);
        return slaps * 0.6;
    });
    Oscillator body(Wave::Sine);
    Buffer tone = render(0.1, [&body](double t) {
        return static_cast<float>(body.next(200.0) * attackDecay(t, 0.001, 0.07));
    });
    mixInto(out, tone, 0.0, 0.25);
    return out;
}

Buffer hat(Rng& rng, double decay) {
    Buffer out = noise(decay + 0.01, rng);
    filter(
        out, FilterType::Highpass, [](double) { return 7500.0; }, 0.8);
    shape(out, [decay](double t) { return attackDecay(t, 0.0005, decay); });
    return out;
}

Buffer snareHit(Rng& rng) {
    Buffer out = noise(0.18, rng);
    filter(
        out, FilterType::Bandpass, [](double) { return 2500.0; }, 0.7);
    shape(out, [](double t) { return attackDecay(t, 0.001, 0.14); });
    Oscillator body(Wave::Sine);
    Buffer tone = render(0.1, [&body](double t) {
        return static_cast<float>(body.next(glide(t, 0.03, 260, 180)) *
                                  attackDecay(t, 0.001, 0.08));
    });
    mixInto(out, tone, 0.0, 0.5);
    return out;
}

// --- circular stereo mix -------------------------------------------------------------------

class LoopMix {
  public:
    LoopMix() : _left(kLoopSamples, 0.0f), _right(kLoopSamples, 0.0f) {}

    // pan: -1 left .. 1 right, constant power.
    void add(const Buffer& voice, double atSeconds, double gain, double pan) {
        const double angle = (pan + 1.0) * kPi / 4.0;
        const double gl = gain * std::cos(angle);
        const double gr = gain * std::sin(angle);
        long start = std::lround(atSeconds * kSampleRate) % kLoopSamples;
        if (start < 0) start += kLoopSamples;
        std::size_t pos = static_cast<std::size_t>(start);
        for (float s : voice) {
            _left[pos] += static_cast<float>(s * gl);
            _right[pos] += static_cast<float>(s * gr);
            if (++pos == static_cast<std::size_t>(kLoopSamples)) pos = 0;
        }
    }

    // Ping-pong echoes of a mono bus, wrapped around the loop like everything else.
    void addEchoes(const Buffer& bus, double delaySeconds, double feedback, double wet) {
        // Darken the echoes; the filter is warmed up on the loop's tail so that it is already
        // settled at the first sample.
        const std::size_t warm = std::min<std::size_t>(4096, bus.size());
        Buffer echo(bus.end() - static_cast<long>(warm), bus.end());
        echo.insert(echo.end(), bus.begin(), bus.end());
        filter(
            echo, FilterType::Lowpass, [](double) { return 3500.0; }, 0.7);
        echo.erase(echo.begin(), echo.begin() + static_cast<long>(warm));
        double gain = wet;
        for (int k = 1; gain > 0.002; ++k, gain *= feedback) {
            add(echo, delaySeconds * k, gain, k % 2 == 1 ? -0.7 : 0.7);
        }
    }

    Buffer& left() { return _left; }
    Buffer& right() { return _right; }

  private:
    Buffer _left;
    Buffer _right;
};

double barStart(int bar) {
    return static_cast<double>(bar) * kSamplesPerBar / kSampleRate;
}

void writeStrums(LoopMix& mix, Rng& rng) {
    // Island strum: down, down-up, up-down-up on the eighths 0, 2, 3, 5, 6, 7.
    static constexpr int kStrumEighths[] = {0, 2, 3, 5, 6, 7};
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = chordNamed(kProgression[bar]);
        for (int e : kStrumEighths) {
            const bool up = e == 3 || e == 5 || e == 7;
            const double at = barStart(bar) + e * kEighth;
            const double accent = (e == 0             ? 1.0
                                   : e == 2 || e == 6 ? 0.85
                                                      : 0.6) *
                                  rng.range(0.9, 1.0);
            for (int s = 0; s < 4; ++s) {
                const int string = up ? 3 - s : s;  // an up-strum starts from the high string
                const double f = midiToHz(chord.voicing[string]);
                const double stagger = 0.011 * s;
                mix.add(pluck(f, kEighth * 1.6, rng), at + stagger,
                        0.16 * accent * (up ? 0.85 : 1.0), -0.35);
            }
        }
    }
}

// Voices that need no random numbers are rendered in parallel and mixed in their
// order afterwards, so that the sums (and the bytes) are those of one thread.
struct PendingVoice {
    std::function<Buffer()> render;
    double at = 0, gain = 0, pan = 0;
    bool echoed = false;  // fed to the echo bus as well
    Buffer samples;
};

void renderAll(std::vector<PendingVoice>& voices) {
    forEachIndex(voices.size(), [&](std::size_t i) { voices[i].samples = voices[i].render(); });
}

void writeBass(LoopMix& mix) {
    // Root, a bounce on the fifth, root again and a walk towards the next chord.
    std::vector<PendingVoice> voices;
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = chordNamed(kProgression[bar]);
        const Chord& next = chordNamed(kProgression[(bar + 1) % kBars]);
        const int root = chord.bass;
        const int approach = next.bass + (next.bass > root ? -2 : 2);
        const struct {
            int eighth, note, length;
        } pattern[] = {
            {0, root, 3}, {3, root + 7, 1}, {4, root, 2}, {6, root + 12, 1}, {7, approach, 1}};
        for (const auto& p : pattern) {
            const double freq = midiToHz(p.note), seconds = p.length * kEighth * 0.85;
            voices.push_back({[freq, seconds] { return bassNote(freq, seconds); },
                              barStart(bar) + p.eighth * kEighth, 0.34, 0.0});
        }
    }
    renderAll(voices);
    for (const PendingVoice& v : voices) mix.add(v.samples, v.at, v.gain, v.pan);
}

void writeMelody(LoopMix& mix) {
    std::vector<PendingVoice> voices;
    for (int bar = 0; bar < kBars; ++bar) {
        int eighth = 0;
        for (const Note& n : parseBar(kMelody[bar])) {
            const double at = barStart(bar) + eighth * kEighth;
            eighth += n.eighths;
            if (n.midi < 0) continue;
            const double freq = midiToHz(n.midi), seconds = n.eighths * kEighth * 0.9;
            voices.push_back(
                {[freq, seconds] { return leadNote(freq, seconds); }, at, 0.2, 0.05, true});
            // The second section doubles the tune on glockenspiel an octave up.
            if (bar >= 8 && bar < 15) {
                const double octave = midiToHz(n.midi + 12);
                voices.push_back({[octave] { return glockNote(octave); }, at, 0.1, 0.45});
            }
        }
    }
    // Bar 16 rests the tune: the glockenspiel runs up the chord instead.
    static constexpr int kRun[] = {72, 76, 79, 84, 88, 84, 79, 76};
    for (int i = 0; i < 8; ++i) {
        const double freq = midiToHz(kRun[i]);
        voices.push_back(
            {[freq] { return glockNote(freq); }, barStart(15) + i * kEighth, 0.14, 0.45});
    }
    renderAll(voices);
    Buffer bus(kLoopSamples, 0.0f);
    for (const PendingVoice& v : voices) {
        mix.add(v.samples, v.at, v.gain, v.pan);
        if (!v.echoed) continue;
        // Feed the echo bus (mono, wrapped like the mix).
        std::size_t pos = static_cast<std::size_t>(std::lround(v.at * kSampleRate)) % kLoopSamples;
        for (float s : v.samples) {
            bus[pos] += s;
            if (++pos == static_cast<std::size_t>(kLoopSamples)) pos = 0;
        }
    }
    mix.addEchoes(bus, 3 * kEighth / 2.0, 0.35, 0.07);  // dotted-eighth echoes
}

void writeDrums(LoopMix& mix, Rng& rng) {
    const Buffer kickSound = kick();
    for (int bar = 0; bar < kBars; ++bar) {
        const double t0 = barStart(bar);
        const bool turnaround = bar >= 16;
        const bool fill = bar == 15 || bar == 19;
        // Kick on one and three, with a skip before three outside the turnaround.
        mix.add(kickSound, t0, 0.55, 0.0);
        mix.add(kickSound, t0 + 4 * kEighth, 0.5, 0.0);
        if (!turnaround) mix.add(kickSound, t0 + 3 * kEighth, 0.3, 0.0);
        // Claps on two and four.
        mix.add(clap(rng), t0 + 2 * kEighth, 0.32, 0.1);
        if (!fill) mix.add(clap(rng), t0 + 6 * kEighth, 0.32, 0.1);
        // Hats on every eighth, the off-beats a little open.
        for (int e = 0; e < 8; ++e) {
            const bool off = e % 2 == 1;
            mix.add(hat(rng, off ? 0.09 : 0.035), t0 + e * kEighth,
                    (off ? 0.12 : 0.08) * rng.range(0.85, 1.0), 0.35);
        }
        // A soft shaker in sixteenths through the second section.
        if (bar >= 8 && bar < 16) {
            for (int s = 0; s < 16; ++s) {
                Buffer shake = hat(rng, 0.03);
                filter(
                    shake, FilterType::Lowpass, [](double) { return 9000.0; }, 0.7);
                mix.add(shake, t0 + s * kEighth / 2.0, (s % 4 == 2 ? 0.07 : 0.04), -0.5);
            }
        }
        // The last beat of a section rolls on the snare into the next.
        if (fill) {
            for (int s = 0; s < 4; ++s) {
                mix.add(snareHit(rng), t0 + 6 * kEighth + s * kEighth / 2.0, 0.12 + 0.05 * s, 0.05);
            }
        }
    }
}

}  // namespace

MediaFile makeMusic() {
    Rng rng(0x44726167u);
    LoopMix mix;
    writeStrums(mix, rng);
    writeBass(mix);
    writeMelody(mix);
    writeDrums(mix, rng);

    // Leave headroom for the encoder, whose output can overshoot the input a little.
    const float peak = std::max(peakOf(mix.left()), peakOf(mix.right()));
    const double gain = peak > 0.0f ? std::pow(10.0, -3.0 / 20.0) / peak : 1.0;
    for (float& s : mix.left()) s = static_cast<float>(s * gain);
    for (float& s : mix.right()) s = static_cast<float>(s * gain);

    MediaFile file;
    file.name = "dragonMusic";
    file.durationMs = static_cast<int>(static_cast<long long>(kLoopSamples) * 1000 / kSampleRate);
    file.bytes = encodeOggVorbis(mix.left(), mix.right(), kSampleRate, 0.3f);
    return file;
}

}  // namespace mediagen
