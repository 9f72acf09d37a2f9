#pragma once
// Plain 8-bit RGB and RGBA PNG pictures (what the media tool writes) inflated
// by libpng straight into the rows of a PixelImage: no decoder surface in
// between and no conversion pass after. Anything else (palettes, grey, 16-bit,
// transparency chunks, gamma, interlacing) is left to SDL_image, so that such
// files decode exactly as before.
#include <optional>
#include <string>

#include "engine/PixelImage.h"
#include "engine/Services.h"

namespace emberkin::platform {

enum class PngResult { Decoded, NotPlain, Failed };

// Decodes `data` into `out` when it is a plain picture of `width` x `height`
// (the sizes its header gave); NotPlain leaves `out` alone; Failed sets `error`.
PngResult decodePlainPng(const ek::Bytes& data, int width, int height,
                         std::optional<ek::PixelImage>& out, std::string& error);

}  // namespace emberkin::platform
