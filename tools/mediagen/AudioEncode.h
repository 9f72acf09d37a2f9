#pragma once
// File encoders for synthesized audio.
#include <vector>

#include "AudioSynth.h"

namespace mediagen::synth {

// Mono 16-bit PCM RIFF/WAVE; samples beyond full scale are clamped.
std::vector<unsigned char> encodeWav(const Buffer& samples, int sampleRate);

// Stereo OGG Vorbis (VBR at the given quality, -0.1..1). The stream serial number is fixed so
// the output is the same on every run. Throws std::runtime_error if the encoder refuses.
std::vector<unsigned char> encodeOggVorbis(const Buffer& left, const Buffer& right, int sampleRate,
                                           float quality);

}  // namespace mediagen::synth
