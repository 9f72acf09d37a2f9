#pragma once
// Colour JPEG pictures (what the media tool writes) decoded by libjpeg
// straight into rows of pixels (a PixelImage's, or a texture's own): no
// decoder surface in between and
// no conversion pass after. Grey, CMYK and other colour spaces are left to
// SDL_image, so that such files decode exactly as before.
#include <optional>
#include <string>

#include "engine/PixelImage.h"
#include "engine/Services.h"
#include "platform/sdl/PngDecode.h"

namespace emberkin::platform {

// Decodes `data` into `out` when it is a colour picture of `width` x
// `height` (the sizes its header gave); NotPlain leaves `out` alone; Failed
// sets `error` and may leave `out` partly written.
PngResult decodePlainJpeg(const ek::Bytes& data, int width, int height, PixelRows out,
                          std::string& error);

inline PngResult decodePlainJpeg(const ek::Bytes& data, int width, int height,
                                 std::optional<ek::PixelImage>& out, std::string& error) {
    return decodePlainImage(PlainDecoder(decodePlainJpeg), data, width, height, out, error);
}

}  // namespace emberkin::platform
