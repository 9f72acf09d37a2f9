/*
 * Answers file and graphics requests from memory alone. A picture passes through as its
 * dimensions: decoding takes a width and height from the leading bytes, and the texture made from
 * the result is given just those two numbers. No pixel data is ever decoded.
 */
#include "support/FakeServices.h"

#include <algorithm>
#include <cstdio>

#include "engine/Texture.h"

namespace emberkin::test {

ek::Bytes bytesOf(const std::string& s) {
    return ek::Bytes(s.begin(), s.end());
}

std::optional<ek::Bytes> MemoryFiles::readFile(const std::string& path, std::string* error) {
    auto it = files.find(path);
    if (it != files.end()) return it->second;
    if (error) *error = path + ": no such file";
    return std::nullopt;
}

std::optional<ek::PixelImage> SizeOnlyGraphics::decodeImage(const ek::Bytes& data,
                                                            const std::string&, std::string*) {
    // At most 32 bytes go into a string, which supplies the terminator that sscanf needs and the
    // raw bytes lack.
    std::string head(data.begin(), data.begin() + std::min<std::size_t>(data.size(), 32));
    int w = 64, h = 64;
    if (head.rfind("FAKE ", 0) == 0) {
        // A number that does not parse keeps its 64: "FAKE 12 30" gives 12 x 30, "FAKE 12" gives
        // 12 x 64.
        std::sscanf(head.c_str() + 5, "%d %d", &w, &h);
    } else if (data.size() >= 24 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G') {
        // The embedded pictures are real PNGs: their size is in the header.
        auto be32 = [&](std::size_t i) {
            // Most significant byte first: 0, 0, 1, 44 gives 256 + 44 = 300.
            return int(data[i]) << 24 | int(data[i + 1]) << 16 | int(data[i + 2]) << 8 |
                   int(data[i + 3]);
        };
        w = be32(16);
        h = be32(20);
    }
    return ek::PixelImage(w, h);
}

std::shared_ptr<ek::TextureData> SizeOnlyGraphics::createTexture(const ek::PixelImage& pixels) {
    return std::make_shared<ek::TextureData>(pixels.width(), pixels.height());
}

std::shared_ptr<ek::TextureData> SizeOnlyGraphics::createCompressedTexture(const ek::Bytes&,
                                                                           std::string* error) {
    if (error) *error = "no compressed textures here";
    return nullptr;
}

}  // namespace emberkin::test
