/*
 * Measures the sound effects built into the program and holds them to limits on loudness and
 * pitch. Each embedded asset whose name ends in "Sound" is unpacked into samples, turned into a
 * spectrum and reduced to three numbers, which the test compares with its bounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/EmbeddedMedia.h"

namespace emberkin {
namespace {

// The rate stays 0 until a format chunk is read, and samples run from -1 to just under 1.
struct Pcm {
    int rate = 0;
    std::vector<float> samples;
};

// Little-endian; each byte is widened before its shift, as a top byte of 128 or more would not fit
// a shifted int. The bytes 44 AC 00 00 in hex give 44100.
std::uint32_t u32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

// A mono 16-bit PCM WAV file; empty samples if it is anything else.
Pcm readWav(const EmbeddedAsset& a) {
    Pcm out;
    const unsigned char* d = a.data;
    if (a.size < 12 || std::string(reinterpret_cast<const char*>(d), 4) != "RIFF") return out;
    bool mono16 = false;
    for (std::size_t at = 12; at + 8 <= a.size;) {
        const std::string id(reinterpret_cast<const char*>(d + at), 4);
        const std::size_t len = u32(d + at + 4);
        const unsigned char* body = d + at + 8;
        // A chunk that claims more bytes than the file has ends the reading, which keeps the loops
        // below inside the data.
        if (at + 8 + len > a.size) break;
        if (id == "fmt " && len >= 16) {
            mono16 = (body[0] | body[1] << 8) == 1 && (body[2] | body[3] << 8) == 1 &&
                     (body[14] | body[15] << 8) == 16;
            out.rate = int(u32(body + 4));
        } else if (id == "data" && mono16) {
            for (std::size_t i = 0; i + 1 < len; i += 2)
                out.samples.push_back(float(std::int16_t(body[i] | body[i + 1] << 8)) / 32768.0f);
        }
        // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + len + (len & 1);
    }
    return out;
}

// Works in place and needs a power of two as size; measure() pads with zeros to get one.
void fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        // Swapping only when i < j keeps a pair from being swapped back: of 8 entries, 1 and 4
        // change places once.
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double ang = -2 * M_PI / double(len);
        const std::complex<double> w(std::cos(ang), std::sin(ang));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> v(1);
            for (std::size_t k = 0; k < len / 2; ++k, v *= w) {
                const auto x = a[i + k], y = a[i + k + len / 2] * v;
                a[i + k] = x + y;
                a[i + k + len / 2] = x - y;
            }
        }
    }
}

struct Measure {
    double shareAbove300 = 0;  // of the energy
    double centroidHz = 0;
    double peak = 0;  // of full scale
};

Measure measure(const Pcm& pcm) {
    Measure m;
    std::size_t n = 1;
    while (n < pcm.samples.size()) n <<= 1;
    std::vector<std::complex<double>> a(n);
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
        a[i] = pcm.samples[i];
        m.peak = std::max(m.peak, std::abs(double(pcm.samples[i])));
    }
    fft(a);
    double total = 0, above = 0, weighted = 0;
    // Bin 0 is the constant offset and no sound, and for real samples the upper half mirrors the
    // lower.
    for (std::size_t k = 1; k < n / 2; ++k) {
        const double hz = double(k) * pcm.rate / double(n), e = std::norm(a[k]);
        total += e;
        weighted += e * hz;
        if (hz >= 300) above += e;
    }
    // Silence leaves the share at 0, which fails the test's lower bound.
    if (total > 0) {
        m.shareAbove300 = above / total;
        m.centroidHz = weighted / total;
    }
    return m;
}

// Phone and laptop speakers give little below about 300 Hz: every effect
// carries a real part of its energy above that, and none reaches full scale.
TEST(SoundSpectrum, EveryEffectIsAudibleOnSmallSpeakersAndDoesNotClip) {
    const bool table = std::getenv("EMBERKIN_SOUND_TABLE") != nullptr;
    int effects = 0;
    for (const EmbeddedAsset& a : embeddedAssets()) {
        const std::string name = a.name;
        if (name.size() < 5 || name.substr(name.size() - 5) != "Sound") continue;
        ++effects;
        SCOPED_TRACE(name);
        const Pcm pcm = readWav(a);
        ASSERT_EQ(pcm.rate, 44100);
        ASSERT_FALSE(pcm.samples.empty());
        const Measure m = measure(pcm);
        if (table)
            std::printf("%-26s above 300 Hz %5.1f %%  centroid %6.0f Hz  peak %5.2f dBFS\n",
                        name.c_str(), 100 * m.shareAbove300, m.centroidHz, 20 * std::log10(m.peak));
        EXPECT_GE(m.shareAbove300, 0.25) << "centroid " << m.centroidHz << " Hz";
        EXPECT_LE(m.peak, 0.95) << "peak of full scale";
    }
    // Catches effects that were added, lost or renamed past the filter above.
    EXPECT_EQ(effects, 31);
}

}  // namespace
}  // namespace emberkin
