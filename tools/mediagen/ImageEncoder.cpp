#include "ImageEncoder.h"

#include <cstdint>
#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace mediagen {

namespace {

// No filter at all: the art's flat colours and clear margins repeat byte for byte,
// which deflate finds by itself. Over the media that makes files a sixth smaller
// than Paeth (and smaller than Sub, Up or Average), and reading one back costs no
// reconstruction, where Paeth is the dearest to undo. Trying every filter per row
// costs more than it saves.
// The encoder's settings are globals: set once before any thread runs, for every PNG
// (the font page's too), never written while pictures are encoded in parallel.
[[maybe_unused]] const bool kPngSettings =
    (stbi_write_force_png_filter = 0, stbi_write_png_compression_level = 6, true);

// stb may deliver one picture in several pieces, so each call adds to the end of the vector;
// context is the vector's address given to the stbi call.
void append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<unsigned char> ImageEncoder::rgba(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    // Stride is in bytes and set by cairo, so rows are stepped by it and not by w * 4.
    const int stride = cairo_image_surface_get_stride(surface);
    const bool hasAlpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<unsigned char> out(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t p;
            std::memcpy(&p, data + static_cast<std::size_t>(y) * stride + x * 4, 4);
            // RGB24 leaves the top byte undefined, so alpha is forced to 255 there.
            unsigned a = hasAlpha ? (p >> 24) & 0xff : 255;
            unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            if (a != 0 && a != 255) {  // cairo keeps colours premultiplied
                // Adding a / 2 rounds to the nearest value: a stored 64 at alpha 128 gives (16320
                // + 64) / 128 = 128.
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            } else if (a == 0) {
                r = g = b = 0;
            }
            unsigned char* o = &out[(static_cast<std::size_t>(y) * w + x) * 4];
            // A channel stored larger than its alpha would pass 255 and wrap in the cast: 130 at
            // alpha 128 gives 259, kept at 255.
            o[0] = static_cast<unsigned char>(r > 255 ? 255 : r);
            o[1] = static_cast<unsigned char>(g > 255 ? 255 : g);
            o[2] = static_cast<unsigned char>(b > 255 ? 255 : b);
            o[3] = static_cast<unsigned char>(a);
        }
    }
    return out;
}

std::vector<unsigned char> ImageEncoder::png(cairo_surface_t* surface) {
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    std::vector<unsigned char> pixels = rgba(surface);
    std::vector<unsigned char> out;
    stbi_write_png_to_func(append, &out, w, h, 4, pixels.data(), w * 4);
    return out;
}

std::vector<unsigned char> ImageEncoder::jpeg(cairo_surface_t* surface) {
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    std::vector<unsigned char> pixels = rgba(surface);
    // Alpha is dropped without blending, so a fully transparent pixel comes out black.
    std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
    for (std::size_t i = 0, n = static_cast<std::size_t>(w) * h; i < n; ++i)
        std::memcpy(&rgb[i * 3], &pixels[i * 4], 3);
    std::vector<unsigned char> out;
    stbi_write_jpg_to_func(append, &out, w, h, 3, rgb.data(), kJpegQuality);
    return out;
}

}  // namespace mediagen
