#pragma once
// The game's "compressed GPU texture data": a raw, uncompressed container that
// every renderer can upload as it is. Layout (all integers little-endian):
//
//   bytes 0..3    the magic "EKTX"
//   bytes 4..7    uint32 width in pixels  (1 .. 4096)
//   bytes 8..11   uint32 height in pixels (1 .. 4096)
//   bytes 12..    width * height pixels, 4 bytes each in the order R, G, B, A
//                 (straight alpha), rows top to bottom without padding
//
// The file must be exactly 12 + width * height * 4 bytes long.
#include <optional>
#include <string>

#include "engine/PixelImage.h"
#include "engine/Services.h"

namespace emberkin::platform {

inline constexpr std::size_t kCompressedTextureHeaderSize = 12;

// The pixels of such a file, or nullopt with a message in `error`.
std::optional<ek::PixelImage> decodeCompressedTexture(const ek::Bytes& data, std::string* error);

// Writes pixels in that layout (for tools and tests).
ek::Bytes encodeCompressedTexture(const ek::PixelImage& image);

}  // namespace emberkin::platform
