#pragma once
// The size every decoded picture keeps to, whoever reads it: the platform's
// decoders check the picture itself, the media readers the sizes a
// description declares.
#include <string>

namespace ek {

// The largest texture side every GPU we ship on accepts.
inline constexpr int kMaxImageSide = 4096;

// Refuses decoded pictures that are empty or larger than kMaxImageSide on a side.
// Returns an error message naming the file, or an empty string.
std::string checkImageSize(int width, int height, const std::string& fileName);

}  // namespace ek
