// Compressed texture files ("EKTX") from the media folder: any bytes decode to
// pixels or to an error, never crash; what decodes is exactly what encoding
// those pixels writes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sdl/CompressedTexture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ek::Bytes bytes(data, data + size);
    std::string error;
    auto image = emberkin::platform::decodeCompressedTexture(bytes, &error);
    if (!image) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    if (emberkin::platform::encodeCompressedTexture(*image) != bytes) __builtin_trap();
    return 0;
}
