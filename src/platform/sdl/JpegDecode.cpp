#include "platform/sdl/JpegDecode.h"

#include <csetjmp>
#include <cstdio>
#include <vector>
// jpeglib.h wants size_t and FILE declared before it.
#include <jpeglib.h>

namespace emberkin::platform {

namespace {

struct Failure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr info) {
    auto* f = reinterpret_cast<Failure*>(info->err);
    f->manager.format_message(info, f->message);
    std::longjmp(f->jump, 1);
}

void onMessage(j_common_ptr) {}

// Everything between setjmp and a longjmp back is libjpeg's C code and plain
// data of this frame, so that the jump skips no destructor.
PngResult decompress(jpeg_decompress_struct& info, Failure& failure, const ek::Bytes& data,
                     int width, int height, std::vector<JSAMPROW>& rows, PixelRows out) {
    if (setjmp(failure.jump)) return PngResult::Failed;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    const bool colour = info.num_components == 3 &&
                        (info.jpeg_color_space == JCS_YCbCr || info.jpeg_color_space == JCS_RGB);
    if (!colour || int(info.image_width) != width || int(info.image_height) != height)
        return PngResult::NotPlain;
    // 0xAARRGGBB words in memory are B, G, R, A bytes here (little-endian),
    // with the alpha byte set opaque.
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    if (int(info.output_width) != width || int(info.output_height) != height ||
        info.output_components != 4)
        return PngResult::NotPlain;
    for (int y = 0; y < height; ++y)
        rows[std::size_t(y)] = reinterpret_cast<JSAMPROW>(out.pixels + std::size_t(y) * out.pitch);
    while (info.output_scanline < info.output_height)
        jpeg_read_scanlines(&info, rows.data() + info.output_scanline,
                            info.output_height - info.output_scanline);
    jpeg_finish_decompress(&info);
    // libjpeg only warns about a file cut short or damaged inside its data,
    // and makes up the pixels it lacks: that is no picture of ours.
    if (failure.manager.num_warnings > 0) {
        failure.manager.format_message(reinterpret_cast<j_common_ptr>(&info), failure.message);
        return PngResult::Failed;
    }
    return PngResult::Decoded;
}

}  // namespace

PngResult decodePlainJpeg(const ek::Bytes& data, int width, int height, PixelRows out,
                          std::string& error) {
    if (!decodesPlain(width, height)) return PngResult::NotPlain;
    jpeg_decompress_struct info{};
    Failure failure{};
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = onError;
    failure.manager.output_message = onMessage;
    // Made before libjpeg runs: its errors jump back over plain data only.
    std::vector<JSAMPROW> rows(static_cast<std::size_t>(height));
    const PngResult result = decompress(info, failure, data, width, height, rows, out);
    jpeg_destroy_decompress(&info);
    return settlePlain(result, error, failure.message);
}

}  // namespace emberkin::platform
