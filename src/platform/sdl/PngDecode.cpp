/*
 * Decodes a PNG held in memory through libpng into rows the caller owns. One Reader on
 * decodePlainPng's stack is both the input source and the place for the error text: readBytes
 * advances through the data, while onError stores the message and jumps back into inflate, which
 * then reports Failed. The libpng structures are made and destroyed in decodePlainPng, so they are
 * released however inflate ends.
 */
#include "platform/sdl/PngDecode.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace emberkin::platform {

namespace {

struct Reader {
    const ek::Bytes* data;
    std::size_t at;
    char message[160];
};

void readBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    // Comparing with the bytes left avoids a sum that could overflow, and at never passes the
    // size, so the subtraction cannot wrap. png_error does not return, so the copy runs only when
    // enough bytes remain.
    if (count > r->data->size() - r->at) png_error(png, "the file is cut short");
    std::memcpy(out, r->data->data() + r->at, count);
    r->at += count;
}

// libpng requires that this handler never return. Messages longer than 159 characters are cut to
// fit.
void onError(png_structp png, png_const_charp message) {
    auto* r = static_cast<Reader*>(png_get_error_ptr(png));
    std::snprintf(r->message, sizeof r->message, "%s", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Everything between setjmp and a longjmp back is libpng's C code and plain
// data of this frame, so that the jump skips no destructor.
PngResult inflate(png_structp png, png_infop info, int width, int height,
                  std::vector<png_bytep>& rows, PixelRows out) {
    if (setjmp(png_jmpbuf(png))) return PngResult::Failed;
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    const bool plain = depth == 8 && interlace == PNG_INTERLACE_NONE &&
                       (colour == PNG_COLOR_TYPE_RGB || colour == PNG_COLOR_TYPE_RGBA) &&
                       !png_get_valid(png, info,
                                      PNG_INFO_tRNS | PNG_INFO_gAMA | PNG_INFO_sRGB |
                                          PNG_INFO_iCCP | PNG_INFO_cHRM);
    // Decided before the row pointers are set, so a refused picture leaves out untouched.
    if (!plain || int(w) != width || int(h) != height) return PngResult::NotPlain;
    // 0xAARRGGBB words in memory are B, G, R, A bytes here (little-endian).
    png_set_bgr(png);
    // RGB gains an opaque fourth byte: 10 20 30 is stored as 30 20 10 FF, the word 0xFF102030.
    if (colour == PNG_COLOR_TYPE_RGB) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Must follow the transforms above, since it recomputes the row size that the next line
    // checks.
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != png_size_t(width) * 4) return PngResult::NotPlain;
    for (int y = 0; y < height; ++y)
        rows[std::size_t(y)] = reinterpret_cast<png_bytep>(out.pixels + std::size_t(y) * out.pitch);
    png_read_image(png, rows.data());
    return PngResult::Decoded;
}

}  // namespace

PngResult decodePlainPng(const ek::Bytes& data, int width, int height, PixelRows out,
                         std::string& error, ZlibCheck check) {
    if (!decodesPlain(width, height)) return PngResult::NotPlain;
    Reader reader{&data, 0, {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, onError, onWarning);
    // A failed setup counts as NotPlain, leaving error and out unchanged.
    if (!png) return PngResult::NotPlain;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return PngResult::NotPlain;
    }
    png_set_read_fn(png, &reader, readBytes);
    if (check == ZlibCheck::Skipped) png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    // Made before libpng runs: its errors jump back over plain data only.
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    const PngResult result = inflate(png, info, width, height, rows, out);
    png_destroy_read_struct(&png, &info, nullptr);
    return settlePlain(result, error, reader.message);
}

}  // namespace emberkin::platform
