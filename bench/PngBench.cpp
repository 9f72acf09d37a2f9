// PNG decoding of the real media, side by side: every PNG picture of the
// build's media, written again with one PNG filter on every row (stb's
// encoder at the media tool's level; 4 Paeth, 0 none, 1 Sub, 2 Up,
// 3 Average, -1 stb's choice per row) and read back into its pixels (no
// texture made) by the game's reader (Game: the chunks' CRCs checked, the
// zlib stream's Adler-32 left to them) and by the same checking the Adler-32
// as well (CheckingAdler). ms_per_Mpx is the reading time per million pixels;
// file_MB the pictures' size with that filter. Every picture read must give
// exactly the pixels of the file as built.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "platform/sdl/PngDecode.h"
#include "platform/sdl/SdlGraphicsService.h"

namespace {

namespace platform = emberkin::platform;

struct Picture {
    std::string name;
    ek::Bytes bytes;
    int width = 0, height = 0;
    ek::PixelImage pixels;  // of the file as built
};

std::vector<Picture> readMediaPngs() {
    std::vector<Picture> out;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(EMBERKIN_BENCH_MEDIA_DIR) + "/textures")) {
        if (entry.path().extension() != ".png") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        Picture p{entry.path().filename().string(),
                  ek::Bytes(std::istreambuf_iterator<char>(in), {}),
                  0,
                  0,
                  {}};
        const auto header = platform::probeImageHeader(p.bytes);
        if (!header) continue;
        std::optional<ek::PixelImage> pixels;
        std::string error;
        if (platform::decodePlainPng(p.bytes, header->width, header->height, pixels, error) !=
            platform::PngResult::Decoded)
            continue;
        p.width = header->width;
        p.height = header->height;
        p.pixels = std::move(*pixels);
        out.push_back(std::move(p));
    }
    std::sort(out.begin(), out.end(),
              [](const Picture& a, const Picture& b) { return a.name < b.name; });
    return out;
}

void append(void* context, void* data, int size) {
    auto* out = static_cast<ek::Bytes*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

ek::Bytes encode(const ek::PixelImage& image, int filter) {
    std::vector<unsigned char> rgba(image.pixels().size() * 4);
    for (std::size_t i = 0; i < image.pixels().size(); ++i) {
        const std::uint32_t p = image.pixels()[i];  // 0xAARRGGBB
        rgba[i * 4] = static_cast<unsigned char>(p >> 16);
        rgba[i * 4 + 1] = static_cast<unsigned char>(p >> 8);
        rgba[i * 4 + 2] = static_cast<unsigned char>(p);
        rgba[i * 4 + 3] = static_cast<unsigned char>(p >> 24);
    }
    stbi_write_force_png_filter = filter;
    stbi_write_png_compression_level = 6;
    ek::Bytes out;
    stbi_write_png_to_func(append, &out, image.width(), image.height(), 4, rgba.data(),
                           image.width() * 4);
    return out;
}

// The media's pictures written with `filter` (made once per filter).
const std::vector<Picture>& mediaPngs(int filter) {
    static const std::vector<Picture> built = readMediaPngs();
    static std::map<int, std::vector<Picture>> byFilter;
    auto [at, made] = byFilter.try_emplace(filter);
    if (made)
        for (const Picture& p : built)
            at->second.push_back({p.name, encode(p.pixels, filter), p.width, p.height, p.pixels});
    return at->second;
}

using Reader = platform::PngResult (*)(const ek::Bytes&, int, int, std::optional<ek::PixelImage>&,
                                       std::string&);

platform::PngResult checkingAdler(const ek::Bytes& data, int width, int height,
                                  std::optional<ek::PixelImage>& out, std::string& error) {
    return platform::decodePlainPng(data, width, height, out, error, platform::ZlibCheck::Checked);
}

void readAll(benchmark::State& state, Reader read) {
    const auto& pictures = mediaPngs(int(state.range(0)));
    if (pictures.empty()) {
        state.SkipWithError("no media pictures; build emberkin_media first");
        return;
    }
    double pixels = 0, bytes = 0, seconds = 0;
    for (const Picture& p : pictures) {
        pixels += double(p.width) * double(p.height);
        bytes += double(p.bytes.size());
    }
    for (auto _ : state) {
        double iteration = 0;
        for (const Picture& p : pictures) {
            std::optional<ek::PixelImage> out;
            std::string error;
            const auto start = std::chrono::steady_clock::now();
            const platform::PngResult result = read(p.bytes, p.width, p.height, out, error);
            iteration +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (result != platform::PngResult::Decoded) {
                state.SkipWithError((p.name + ": " + error).c_str());
                return;
            }
            if (!(*out == p.pixels)) {
                state.SkipWithError((p.name + ": other pixels than the file as built").c_str());
                return;
            }
        }
        state.SetIterationTime(iteration);
        seconds += iteration;
    }
    state.counters["pictures"] = double(pictures.size());
    state.counters["Mpx"] = pixels / 1e6;
    state.counters["file_MB"] = bytes / 1e6;
    state.counters["ms_per_Mpx"] = seconds * 1e3 / double(state.iterations()) / (pixels / 1e6);
}

void BM_MediaPng_CheckingAdler(benchmark::State& state) {
    readAll(state, checkingAdler);
}
void BM_MediaPng_Game(benchmark::State& state) {
    readAll(state, platform::decodePlainPng);
}

// Paeth (what the media tool wrote before) and none (what it writes) first.
void filters(benchmark::internal::Benchmark* b) {
    for (int filter : {4, 0, 1, 2, 3, -1}) b->Arg(filter);
    b->ArgName("filter")->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_MediaPng_CheckingAdler)->Apply(filters);
BENCHMARK(BM_MediaPng_Game)->Apply(filters);

}  // namespace
