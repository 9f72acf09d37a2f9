#pragma once
// Plain 8-bit RGB and RGBA PNG pictures (what the media tool writes) inflated
// by libpng straight into rows of pixels (a PixelImage's, or a texture's own):
// no decoder surface in between and no conversion pass after. Anything else (palettes, grey,
// 16-bit, transparency chunks, gamma, interlacing) is left to SDL_image, so that such files decode
// exactly as before.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/PixelImage.h"
#include "engine/Services.h"

namespace emberkin::platform {

enum class PngResult { Decoded, NotPlain, Failed };

// Whether a picture of that size can be decoded straight into the words of a
// PixelImage here: the decoders write B, G, R, A bytes, which are 0xAARRGGBB
// words only on a little-endian machine.
inline bool decodesPlain(int width, int height) {
    return std::endian::native == std::endian::little && width > 0 && height > 0;
}

// Where a decoder writes a picture: its rows of 0xAARRGGBB words, each
// `pitch` words after the one before (at least the picture's width).
struct PixelRows {
    std::uint32_t* pixels = nullptr;
    std::size_t pitch = 0;
};

// What a decode leaves: the decoder's `reason` in `error` when it Failed.
inline PngResult settlePlain(PngResult result, std::string& error, const char* reason) {
    if (result == PngResult::Failed) error = reason;
    return result;
}

// Whether the zlib stream's Adler-32 is checked as well. Skipping it is
// sound: every byte of the stream is already held to its chunk's CRC, which
// libpng checks either way, and a fault there fails the picture.
enum class ZlibCheck { Skipped, Checked };

// Decodes `data` into `out` when it is a plain picture of `width` x `height`
// (the sizes its header gave); NotPlain leaves `out` alone; Failed sets
// `error` and may leave `out` partly written.
PngResult decodePlainPng(const ek::Bytes& data, int width, int height, PixelRows out,
                         std::string& error, ZlibCheck check);

// The same, leaving the Adler-32 to the CRCs: how the game reads its pictures.
inline PngResult decodePlainPng(const ek::Bytes& data, int width, int height, PixelRows out,
                                std::string& error) {
    return decodePlainPng(data, width, height, out, error, ZlibCheck::Skipped);
}

using PlainDecoder = PngResult (*)(const ek::Bytes&, int, int, PixelRows, std::string&);

// A plain decode by `decode` (called as a PlainDecoder is) into a PixelImage
// made for it: `out` holds the picture only when Decoded.
template <class Decode>
PngResult decodePlainImage(Decode decode, const ek::Bytes& data, int width, int height,
                           std::optional<ek::PixelImage>& out, std::string& error) {
    out.reset();
    if (!decodesPlain(width, height)) return PngResult::NotPlain;
    // Every pixel is written by a decode that succeeds.
    out = ek::PixelImage::forOverwrite(width, height);
    const PngResult result =
        decode(data, width, height, PixelRows{out->pixels().data(), std::size_t(width)}, error);
    if (result != PngResult::Decoded) out.reset();
    return result;
}

inline PngResult decodePlainPng(const ek::Bytes& data, int width, int height,
                                std::optional<ek::PixelImage>& out, std::string& error,
                                ZlibCheck check) {
    return decodePlainImage(
        [check](const ek::Bytes& d, int w, int h, PixelRows rows, std::string& e) {
            return decodePlainPng(d, w, h, rows, e, check);
        },
        data, width, height, out, error);
}

inline PngResult decodePlainPng(const ek::Bytes& data, int width, int height,
                                std::optional<ek::PixelImage>& out, std::string& error) {
    return decodePlainPng(data, width, height, out, error, ZlibCheck::Skipped);
}

}  // namespace emberkin::platform
