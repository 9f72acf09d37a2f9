/*
 * Converts between a PixelImage and the flat texture container, in both directions. Decoding
 * checks the header length, the magic, the sides and the exact total size in that order, and reads
 * pixels only after all four, so its loop needs no bounds checks. Encoding writes the same header
 * and byte order, so its output for an image within the side limits decodes to the same pixels.
 */
#include "platform/sdl/CompressedTexture.h"

#include "engine/PictureSize.h"

namespace emberkin::platform {

namespace {
// The caller must know that at + 3 lies inside d. Bytes 00 05 00 00 give 0x500, that is 1280. Each
// byte is widened to unsigned before its shift, so a top byte of 128 or more never reaches an
// int's sign bit.
std::uint32_t readLe32(const ek::Bytes& d, std::size_t at) {
    return std::uint32_t(d[at]) | std::uint32_t(d[at + 1]) << 8 | std::uint32_t(d[at + 2]) << 16 |
           std::uint32_t(d[at + 3]) << 24;
}
void writeLe32(ek::Bytes& d, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) d.push_back(std::uint8_t(v >> (8 * i)));
}
bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}
}  // namespace

std::optional<ek::PixelImage> decodeCompressedTexture(const ek::Bytes& data, std::string* error) {
    if (data.size() < kCompressedTextureHeaderSize) {
        fail(error, "compressed texture data of " + std::to_string(data.size()) +
                        " bytes is shorter than its 12-byte header");
        return std::nullopt;
    }
    if (data[0] != 'E' || data[1] != 'K' || data[2] != 'T' || data[3] != 'X') {
        fail(error, "compressed texture data does not begin with \"EKTX\"");
        return std::nullopt;
    }
    std::uint32_t w = readLe32(data, 4), h = readLe32(data, 8);
    const std::uint32_t side = std::uint32_t(ek::kMaxImageSide);
    if (w == 0 || h == 0 || w > side || h > side) {
        fail(error, "compressed texture of " + std::to_string(w) + " x " + std::to_string(h) +
                        " pixels: each side must be 1 to 4096");
        return std::nullopt;
    }
    // Both sides are at most 4096, so this cannot overflow.
    std::size_t expected = kCompressedTextureHeaderSize + std::size_t(w) * h * 4;
    // An exact match refuses surplus bytes as well as missing ones: a 2 x 3 picture needs 12 + 2 *
    // 3 * 4 = 36.
    if (data.size() != expected) {
        fail(error, "compressed texture of " + std::to_string(w) + " x " + std::to_string(h) +
                        " pixels needs " + std::to_string(expected) + " bytes, got " +
                        std::to_string(data.size()));
        return std::nullopt;
    }
    ek::PixelImage img{int(w), int(h)};
    auto px = img.pixels();
    const std::uint8_t* p = data.data() + kCompressedTextureHeaderSize;
    // File bytes 10 20 30 FF become the word 0xFF102030.
    for (std::size_t i = 0; i < px.size(); ++i, p += 4)
        px[i] = std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 |
                std::uint32_t(p[2]);
    return img;
}

ek::Bytes encodeCompressedTexture(const ek::PixelImage& image) {
    ek::Bytes out{'E', 'K', 'T', 'X'};
    writeLe32(out, std::uint32_t(image.width()));
    writeLe32(out, std::uint32_t(image.height()));
    out.reserve(out.size() + image.pixels().size() * 4);
    for (std::uint32_t c : image.pixels()) {
        // Each cast keeps the low 8 bits, so 0xFF102030 goes out as 10 20 30 FF.
        out.push_back(std::uint8_t(c >> 16));
        out.push_back(std::uint8_t(c >> 8));
        out.push_back(std::uint8_t(c));
        out.push_back(std::uint8_t(c >> 24));
    }
    return out;
}

}  // namespace emberkin::platform
