#pragma once
// Encodes cairo surfaces as PNG (straight alpha) or JPEG (fixed quality) bytes.
#include <cairo.h>

#include <vector>

namespace mediagen {

class ImageEncoder {
  public:
    static constexpr int kJpegQuality = 90;

    static std::vector<unsigned char> png(cairo_surface_t* surface);
    static std::vector<unsigned char> jpeg(cairo_surface_t* surface);
    // Straight-alpha RGBA pixels of an ARGB32 surface (RGB24: alpha 255), row by row.
    static std::vector<unsigned char> rgba(cairo_surface_t* surface);
};

}  // namespace mediagen
