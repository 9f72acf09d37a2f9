// The game reads the format and size of every picture from its first bytes
// before SDL_image sees it: any bytes give a header or nothing, and a header
// only ever describes what the bytes say.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/sdl/SdlGraphicsService.h"

using emberkin::platform::ImageHeader;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ek::Bytes bytes(data, data + size);
    auto header = emberkin::platform::probeImageHeader(bytes);
    if (!header) return 0;
    if (header->width < 0 || header->height < 0) __builtin_trap();
    static const std::uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    const bool isPng = size >= 8 && std::memcmp(data, png, 8) == 0;
    const bool isJpeg = size >= 2 && data[0] == 0xFF && data[1] == 0xD8;
    if (header->format == ImageHeader::Format::Png && !isPng) __builtin_trap();
    if (header->format == ImageHeader::Format::Jpeg && !isJpeg) __builtin_trap();
    return 0;
}
