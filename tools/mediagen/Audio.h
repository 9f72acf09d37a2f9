#pragma once
// The game's sound effects and music, synthesized from code so that every build
// produces the same bytes.
#include <cstddef>
#include <vector>

#include "MediaFile.h"

namespace mediagen {

// The 31 effects as mono 16-bit 44100 Hz WAV files, named after the sounds the game plays,
// in the order the game prepares them.
std::vector<MediaFile> makeSoundEffects();
// The same one at a time: their number, and the index-th of them.
std::size_t soundEffectCount();
MediaFile makeSoundEffect(std::size_t index);

// "dragonMusic": a seamless stereo loop encoded as OGG Vorbis.
MediaFile makeMusic();

}  // namespace mediagen
