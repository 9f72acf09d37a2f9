// Reading media files safely, and the textures made from them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/sdl/CompressedTexture.h"
#include "platform/sdl/JpegDecode.h"
#include "platform/sdl/MediaFileService.h"
#include "platform/sdl/PngDecode.h"
#include "platform/sdl/SdlGraphicsService.h"

namespace emberkin::platform {
namespace {

namespace fs = std::filesystem;

class MediaFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("ek_media_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "media" / "textures");
        write(root_ / "media" / "Library.xml", "<library/>");
        write(root_ / "media" / "textures" / "a.png", "png");
        write(root_ / "secret.txt", "outside");
    }
    void TearDown() override { fs::remove_all(root_); }
    static void write(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    fs::path root_;
};

TEST_F(MediaFiles, ReadsFilesInsideTheMediaFolder) {
    MediaFileService files(root_ / "media");
    std::string err;
    for (const char* path : {"media/Library.xml", "media//Library.xml", "media/./textures/a.png",
                             "./media/textures/a.png"}) {
        auto bytes = files.readFile(path, &err);
        ASSERT_TRUE(bytes) << path << ": " << err;
        EXPECT_FALSE(bytes->empty()) << path;
    }
}

TEST_F(MediaFiles, RefusesPathsThatLeaveTheMediaFolder) {
    fs::create_symlink(root_ / "secret.txt", root_ / "media" / "link.txt");
    fs::create_directory_symlink(root_, root_ / "media" / "up");
    MediaFileService files(root_ / "media");
    const char* refused[] = {
        "",
        "/etc/passwd",
        "media/../secret.txt",
        "media/textures/../../secret.txt",
        "../secret.txt",
        "media/..",
        "media\\..\\secret.txt",
        "C:/media/Library.xml",
        "secret.txt",
        "Library.xml",
        "media",
        "media/",
        "media/link.txt",       // a link to a file outside
        "media/up/secret.txt",  // a link to a folder outside
        "media/missing.xml",
        "media/textures",  // a folder
    };
    for (const char* path : refused) {
        std::string err;
        EXPECT_FALSE(files.readFile(path, &err)) << path;
        EXPECT_FALSE(err.empty()) << path;
    }
    std::string nul("media/Library.xml\0.png", 22);
    EXPECT_FALSE(files.readFile(nul, nullptr));
}

TEST_F(MediaFiles, RefusesFilesOverTheSizeLimit) {
    fs::path big = root_ / "media" / "big.bin";
    write(big, "");
    fs::resize_file(big, MediaFileService::kMaxFileSize + 1);  // sparse: costs no disk
    MediaFileService files(root_ / "media");
    std::string err;
    EXPECT_FALSE(files.readFile("media/big.bin", &err));
    EXPECT_NE(err.find("64 MiB"), std::string::npos) << err;
}

TEST(CompressedTexture, RoundTripsPixels) {
    ek::PixelImage img(3, 2);
    img.setPixel32(0, 0, 0xFF102030u);
    img.setPixel32(2, 1, 0x80FFEE00u);
    ek::Bytes data = encodeCompressedTexture(img);
    ASSERT_EQ(data.size(), kCompressedTextureHeaderSize + 3 * 2 * 4);
    EXPECT_EQ(data[12], 0x10);  // R first
    EXPECT_EQ(data[15], 0xFF);  // then A
    std::string err;
    auto back = decodeCompressedTexture(data, &err);
    ASSERT_TRUE(back) << err;
    EXPECT_EQ(*back, img);
}

TEST(CompressedTexture, RefusesMalformedData) {
    auto header = [](const char* magic, std::uint32_t w, std::uint32_t h) {
        ek::Bytes d(magic, magic + 4);
        for (std::uint32_t v : {w, h})
            for (int i = 0; i < 4; ++i) d.push_back(std::uint8_t(v >> (8 * i)));
        return d;
    };
    auto withPixels = [](ek::Bytes d, std::size_t n) {
        d.resize(d.size() + n, 0x7F);
        return d;
    };
    struct Case {
        const char* what;
        ek::Bytes data;
    };
    const Case cases[] = {
        {"empty", {}},
        {"short header", ek::Bytes{'E', 'K', 'T', 'X', 1, 0}},
        {"wrong magic", withPixels(header("ATF!", 1, 1), 4)},
        {"zero width", header("EKTX", 0, 1)},
        {"zero height", header("EKTX", 1, 0)},
        {"too wide", withPixels(header("EKTX", 4097, 1), 4097 * 4)},
        {"huge sides", header("EKTX", 0xFFFFFFFFu, 0xFFFFFFFFu)},
        {"truncated pixels", withPixels(header("EKTX", 2, 2), 15)},
        {"trailing bytes", withPixels(header("EKTX", 2, 2), 17)},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_FALSE(decodeCompressedTexture(c.data, &err)) << c.what;
        EXPECT_FALSE(err.empty()) << c.what;
    }
    EXPECT_TRUE(decodeCompressedTexture(withPixels(header("EKTX", 2, 2), 16), nullptr));
}

// PNG bytes of a w x h picture whose pixel (x, y) is argbAt(x, y), written by
// SDL_image.
template <class ArgbAt>
ek::Bytes pngOf(int w, int h, ArgbAt argbAt) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = argbAt(x, y);
    std::vector<std::uint8_t> buf(std::size_t(w) * h * 4 + 65536);
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), int(buf.size()));
    IMG_SavePNG_RW(s, rw, 0);
    buf.resize(std::size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return buf;
}

// ... of one colour.
ek::Bytes pngBytes(int w, int h, std::uint32_t argb) {
    return pngOf(w, h, [argb](int, int) { return argb; });
}

class Graphics : public ::testing::Test {
  protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
        gfx_ = std::make_unique<SdlGraphicsService>(renderer_);
    }
    void TearDown() override {
        gfx_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlGraphicsService> gfx_;
};

TEST_F(Graphics, DecodesPngIntoArgbPixels) {
    std::string err;
    auto img = gfx_->decodeImage(pngBytes(5, 3, 0x80336699u), "a.png", &err);
    ASSERT_TRUE(img) << err;
    EXPECT_EQ(img->width(), 5);
    EXPECT_EQ(img->height(), 3);
    EXPECT_EQ(img->getPixel32(4, 2), 0x80336699u);
}

// SDL_image's own reading of a picture, as ARGB8888 pixels.
std::optional<ek::PixelImage> bySdlImage(const ek::Bytes& data) {
    SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(data.data(), int(data.size())), 1);
    if (!decoded) return std::nullopt;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    if (!argb) return std::nullopt;
    ek::PixelImage out(argb->w, argb->h);
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(out.pixels().data() + std::size_t(y) * argb->w,
                    static_cast<const std::uint8_t*>(argb->pixels) + std::size_t(y) * argb->pitch,
                    std::size_t(argb->w) * 4);
    SDL_FreeSurface(argb);
    return out;
}

using PlainDecoder = PngResult (*)(const ek::Bytes&, int, int, std::optional<ek::PixelImage>&,
                                   std::string&);

// Calls `f` with the path and bytes of every media picture of that
// extension; how many there were.
template <class F>
int forEachMediaPicture(const char* extension, F f) {
    int pictures = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(EMBERKIN_TEST_MEDIA_DIR) + "/textures")) {
        if (entry.path().extension() != extension) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        f(entry.path().string(), ek::Bytes{std::istreambuf_iterator<char>(in), {}});
        ++pictures;
    }
    return pictures;
}

// Decodes every media picture of that extension with `decode`; how many there
// were.
int expectMediaDecodesAsSdlImage(const char* extension, PlainDecoder decode) {
    return forEachMediaPicture(extension, [&](const std::string& path, const ek::Bytes& data) {
        const auto header = probeImageHeader(data);
        EXPECT_TRUE(header) << path;
        if (!header) return;
        std::optional<ek::PixelImage> plain;
        std::string error;
        EXPECT_EQ(decode(data, header->width, header->height, plain, error), PngResult::Decoded)
            << path << ": " << error;
        const auto reference = bySdlImage(data);
        EXPECT_TRUE(reference) << path;
        EXPECT_TRUE(plain && reference && *plain == *reference) << path;
    });
}

// Every PNG the media tool makes is inflated straight into its pixels, and
// those are SDL_image's to the last bit.
TEST(PlainPng, TheMediaPicturesDecodeAsSdlImageDecodesThem) {
    EXPECT_GE(expectMediaDecodesAsSdlImage(".png", decodePlainPng), 25);  // every atlas
}

// The same for every JPEG (the full-screen pictures).
TEST(PlainJpeg, TheMediaPicturesDecodeAsSdlImageDecodesThem) {
    EXPECT_GE(expectMediaDecodesAsSdlImage(".jpg", decodePlainJpeg), 25);
}

TEST(PlainJpeg, OtherSizesAreLeftAloneAndBrokenFilesNamed) {
    ek::Bytes jpeg;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(EMBERKIN_TEST_MEDIA_DIR) + "/textures"))
        if (entry.path().extension() == ".jpg") {
            std::ifstream in(entry.path(), std::ios::binary);
            jpeg.assign(std::istreambuf_iterator<char>(in), {});
            break;
        }
    const auto header = probeImageHeader(jpeg);
    ASSERT_TRUE(header);
    std::optional<ek::PixelImage> out;
    std::string error;
    // A header that does not match the sizes asked for is not taken.
    EXPECT_EQ(decodePlainJpeg(jpeg, header->width, header->height + 1, out, error),
              PngResult::NotPlain);
    EXPECT_FALSE(out);
    struct Case {
        const char* what;
        ek::Bytes data;
    };
    const Case cases[] = {
        // libjpeg would make up the missing rows and only warn.
        {"cut inside its pixels", ek::Bytes(jpeg.begin(), jpeg.begin() + long(jpeg.size() / 2))},
        {"cut inside its header", ek::Bytes(jpeg.begin(), jpeg.begin() + 200)},
    };
    for (const Case& c : cases) {
        error.clear();
        EXPECT_EQ(decodePlainJpeg(c.data, header->width, header->height, out, error),
                  PngResult::Failed)
            << c.what;
        EXPECT_FALSE(out) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(PlainPng, OtherPicturesAreLeftToSdlImageAndBrokenOnesNamed) {
    // A picture with a palette is not plain: SDL_image reads it as before.
    SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 8, SDL_PIXELFORMAT_INDEX8);
    std::vector<std::uint8_t> buf(65536);
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), int(buf.size()));
    IMG_SavePNG_RW(indexed, rw, 0);
    buf.resize(std::size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(indexed);
    std::optional<ek::PixelImage> out;
    std::string error;
    EXPECT_EQ(decodePlainPng(buf, 4, 4, out, error), PngResult::NotPlain);
    EXPECT_FALSE(out);
    // A header that does not match the sizes asked for is not taken either.
    const ek::Bytes rgba = pngBytes(6, 2, 0xFF102030u);
    EXPECT_EQ(decodePlainPng(rgba, 6, 3, out, error), PngResult::NotPlain);
    ASSERT_EQ(decodePlainPng(rgba, 6, 2, out, error), PngResult::Decoded);
    EXPECT_EQ(out->getPixel32(5, 1), 0xFF102030u);
    // Cut short inside its pixels: a failure with libpng's reason, no picture.
    const ek::Bytes cut(rgba.begin(), rgba.end() - 20);
    EXPECT_EQ(decodePlainPng(cut, 6, 2, out, error), PngResult::Failed);
    EXPECT_FALSE(out);
    EXPECT_FALSE(error.empty());
}

// A picture of many colours, so that its data chunk is more than a few bytes.
std::uint32_t patternAt(int x, int y) {
    return 0x80000000u | std::uint32_t(x * 37 + y * 11) << 8 | std::uint32_t(x ^ y);
}

std::uint32_t bigEndian32(const ek::Bytes& d, std::size_t at) {
    return std::uint32_t(d[at]) << 24 | std::uint32_t(d[at + 1]) << 16 |
           std::uint32_t(d[at + 2]) << 8 | d[at + 3];
}

// Where the first data chunk's length field starts.
std::size_t firstDataChunk(const ek::Bytes& png) {
    std::size_t at = 8;
    while (std::memcmp(&png[at + 4], "IDAT", 4) != 0) at += 12 + bigEndian32(png, at);
    return at;
}

// The chunk at `at` given the CRC of what it now holds.
void resealChunk(ek::Bytes& png, std::size_t at) {
    const std::uint32_t length = bigEndian32(png, at);
    const auto crc = std::uint32_t(crc32(0, &png[at + 4], uInt(length) + 4));
    for (int k = 0; k < 4; ++k)
        png[at + 8 + length + std::size_t(k)] = std::uint8_t(crc >> (24 - 8 * k));
}

// The zlib stream's Adler-32 is left to the chunks' CRCs, which cover every
// byte of it: a fault in the data is still refused, with libpng's reason and
// the file's name; only a check word that is wrong under a right CRC (no
// fault in what was sent) is read through, to the same pixels.
TEST_F(Graphics, PngDataIsHeldToItsChunksCrcsInsteadOfTheZlibCheck) {
    const ek::Bytes good = pngOf(40, 30, patternAt);
    const std::size_t chunk = firstDataChunk(good);
    const std::size_t end = chunk + 8 + bigEndian32(good, chunk);  // past the Adler-32
    std::optional<ek::PixelImage> reference;
    std::string error;
    ASSERT_EQ(decodePlainPng(good, 40, 30, reference, error, ZlibCheck::Checked),
              PngResult::Decoded)
        << error;
    EXPECT_EQ(reference->getPixel32(3, 2), 0x80008501u);

    struct Case {
        const char* what;
        std::size_t at;  // the byte flipped
        bool resealed;   // the chunk's CRC made to match again
        PngResult read, checked;
        const char* reason;  // in the message, where it is known
    };
    const Case cases[] = {
        // zlib may stumble on it before the chunk's end is reached.
        {"a byte of the pixels' data", chunk + 8 + 20, false, PngResult::Failed, PngResult::Failed,
         ""},
        {"a byte of the zlib check", end - 2, false, PngResult::Failed, PngResult::Failed,
         "CRC error"},
        {"a byte of the chunk's CRC", end + 1, false, PngResult::Failed, PngResult::Failed,
         "CRC error"},
        {"the zlib check under a right CRC", end - 2, true, PngResult::Decoded, PngResult::Failed,
         ""},
    };
    for (const Case& c : cases) {
        ek::Bytes bad = good;
        bad[c.at] ^= 0x40;
        if (c.resealed) resealChunk(bad, chunk);
        std::optional<ek::PixelImage> out;
        error.clear();
        EXPECT_EQ(decodePlainPng(bad, 40, 30, out, error, ZlibCheck::Checked), c.checked) << c.what;
        error.clear();
        ASSERT_EQ(decodePlainPng(bad, 40, 30, out, error), c.read) << c.what;
        std::string named;
        const auto decoded = gfx_->decodeImage(bad, "bad/pic.png", &named);
        if (c.read == PngResult::Decoded) {
            EXPECT_TRUE(out && *out == *reference) << c.what;
            EXPECT_TRUE(decoded && *decoded == *reference) << c.what << ": " << named;
        } else {
            EXPECT_FALSE(out) << c.what;
            EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
            EXPECT_FALSE(decoded) << c.what;
            EXPECT_NE(named.find("bad/pic.png: cannot be decoded (" + error + ")"),
                      std::string::npos)
                << c.what << ": " << named;
        }
    }
}

TEST_F(Graphics, RefusesBadPicturesNamingTheFile) {
    ek::Bytes good = pngBytes(8, 8, 0xFFFF0000u);
    ek::Bytes truncated(good.begin(), good.begin() + long(good.size() / 2));
    ek::Bytes huge = good;
    // Claim 5000 x 8 in the header: refused before anything is decoded.
    huge[16] = 0, huge[17] = 0, huge[18] = 0x13, huge[19] = 0x88;
    struct Case {
        const char* what;
        ek::Bytes data;
    };
    const Case cases[] = {
        {"empty", {}},
        {"not a picture", ek::Bytes{'h', 'e', 'l', 'l', 'o'}},
        {"header only", ek::Bytes(good.begin(), good.begin() + 20)},
        {"truncated", truncated},
        {"over 4096 a side", huge},
        {"jpeg marker only", ek::Bytes{0xFF, 0xD8, 0xFF}},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_FALSE(gfx_->decodeImage(c.data, "bad/pic.png", &err)) << c.what;
        EXPECT_NE(err.find("bad/pic.png"), std::string::npos) << c.what << ": " << err;
    }
}

TEST_F(Graphics, CompressedTexturesAreValidatedAndComeBackFromTheirBytesAfterADeviceLoss) {
    std::string err;
    EXPECT_EQ(gfx_->createCompressedTexture(ek::Bytes{'E', 'K'}, &err), nullptr);
    EXPECT_FALSE(err.empty());
    const ek::Bytes bytes = encodeCompressedTexture(ek::PixelImage(4, 4, ~0u));
    auto tex = gfx_->createCompressedTexture(bytes, &err);
    ASSERT_NE(tex, nullptr) << err;
    EXPECT_EQ(tex->width(), 4);
    auto* sdl = dynamic_cast<SdlTexture*>(tex.get());
    ASSERT_NE(sdl, nullptr);
    gfx_->loseDevice();
    EXPECT_EQ(sdl->sdlTexture(), nullptr);
    EXPECT_EQ(gfx_->lostTextures(), 1);
    EXPECT_FALSE(gfx_->restoreCompressedTexture(*tex, ek::Bytes{'E', 'K'}, &err));
    EXPECT_TRUE(gfx_->restoreCompressedTexture(*tex, bytes, &err)) << err;
    EXPECT_NE(sdl->sdlTexture(), nullptr);
    EXPECT_EQ(gfx_->lostTextures(), 0);
    tex->dispose();
    EXPECT_EQ(sdl->sdlTexture(), nullptr);
    EXPECT_EQ(gfx_->lostTextures(), 0);
}

// No copy of the pixels is kept: a device loss leaves the textures drawing
// nothing and tells their owner, who hands the pixels back to the same texture.
TEST_F(Graphics, TexturesComeBackFromPixelsDecodedAgainAfterADeviceLoss) {
    int notices = 0;
    gfx_->onTexturesLost = [&] { ++notices; };
    for (bool adopt : {false, true}) {
        SCOPED_TRACE(adopt ? "adopted" : "copied");
        ek::PixelImage img(4, 3, 0xFF112233u);
        img.setPixel32(3, 2, 0xFF445566u);
        auto tex = adopt ? gfx_->adoptTexture(ek::PixelImage(img)) : gfx_->createTexture(img);
        ASSERT_NE(tex, nullptr);
        EXPECT_EQ(tex->width(), 4);
        EXPECT_EQ(tex->height(), 3);
        auto* sdl = dynamic_cast<SdlTexture*>(tex.get());
        ASSERT_NE(sdl, nullptr);
        const int before = notices;
        gfx_->loseDevice();
        EXPECT_EQ(notices, before + 1);
        EXPECT_EQ(sdl->sdlTexture(), nullptr);
        EXPECT_EQ(gfx_->lostTextures(), 1);
        // Pixels of another size are not this picture.
        EXPECT_FALSE(gfx_->restoreTexture(*tex, ek::PixelImage(3, 4, 0xFF112233u)));
        EXPECT_TRUE(gfx_->restoreTexture(*tex, img));
        EXPECT_EQ(gfx_->lostTextures(), 0);
        ASSERT_NE(sdl->sdlTexture(), nullptr);
        SDL_SetTextureBlendMode(sdl->sdlTexture(), SDL_BLENDMODE_NONE);
        const SDL_Rect to{0, 0, 4, 3};
        ASSERT_EQ(SDL_RenderCopy(renderer_, sdl->sdlTexture(), nullptr, &to), 0);
        SDL_RenderFlush(renderer_);
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + 2 * surface_->pitch;
        std::uint32_t px = 0;
        std::memcpy(&px, row + 3 * 4, 4);
        EXPECT_EQ(px & 0xFFFFFFu, 0x445566u);
        std::memcpy(&px, row, 4);
        EXPECT_EQ(px & 0xFFFFFFu, 0x112233u);
    }
    // Not a texture of this service, or one released: nothing to restore.
    ek::TextureData stranger(4, 3);
    EXPECT_FALSE(gfx_->restoreTexture(stranger, ek::PixelImage(4, 3, 0xFF112233u)));
    auto gone = gfx_->createTexture(ek::PixelImage(2, 2, 0xFF000000u));
    gone->dispose();
    EXPECT_FALSE(gfx_->restoreTexture(*gone, ek::PixelImage(2, 2, 0xFF000000u)));
    gfx_->onTexturesLost = nullptr;
}

// A picture of one colour comes back as the one texel it was made as.
TEST_F(Graphics, ASingleColourTextureComesBackAsOneTexel) {
    auto tex = gfx_->createTexture(ek::PixelImage(64, 32, 0x80102030u));
    auto* sdl = dynamic_cast<SdlTexture*>(tex.get());
    ASSERT_NE(sdl, nullptr);
    gfx_->loseDevice();
    ASSERT_TRUE(gfx_->restoreTexture(*tex, ek::PixelImage(64, 32, 0x80102030u)));
    ASSERT_TRUE(sdl->solidColor());
    EXPECT_EQ(*sdl->solidColor(), 0x80102030u);
    int w = 0, h = 0;
    ASSERT_EQ(SDL_QueryTexture(sdl->sdlTexture(), nullptr, nullptr, &w, &h), 0);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(tex->width(), 64);
}

// What a texture holds, read from the software renderer's own pixels; a
// single-colour texture's one texel stands for the whole picture.
ek::PixelImage texturePixels(const SdlTexture& tex) {
    int pitch = 0;
    const std::uint32_t* px = tex.readPixels(&pitch);
    if (!px) return {};
    if (tex.solidColor()) return ek::PixelImage(tex.width(), tex.height(), px[0]);
    ek::PixelImage out(tex.width(), tex.height());
    for (int y = 0; y < tex.height(); ++y)
        std::memcpy(out.pixels().data() + std::size_t(y) * std::size_t(tex.width()),
                    px + std::size_t(y) * std::size_t(pitch), std::size_t(tex.width()) * 4);
    return out;
}

// A texture decoded into straight from `data`; nullptr (with a test failure)
// if that did not work.
std::shared_ptr<ek::TextureData> decodedIntoTexture(SdlGraphicsService& gfx, const ek::Bytes& data,
                                                    const std::string& name) {
    auto pending = gfx.beginTexture(data);
    EXPECT_NE(pending, nullptr) << name;
    std::string error;
    if (!pending) return nullptr;
    EXPECT_TRUE(pending->decode(data, name, &error)) << name << ": " << error;
    return error.empty() ? pending->finish() : nullptr;
}

// Every media picture decoded straight into its texture holds exactly the
// pixels that decoding it into a picture of its own gives, with the same
// traits for the renderer.
TEST_F(Graphics, MediaPicturesDecodeIntoTheirTexturesAsIntoPictures) {
    int pictures = 0;
    for (const char* extension : {".png", ".jpg"})
        pictures +=
            forEachMediaPicture(extension, [&](const std::string& path, const ek::Bytes& data) {
                std::string error;
                const auto reference = gfx_->decodeImage(data, path, &error);
                ASSERT_TRUE(reference) << path << ": " << error;
                auto tex = decodedIntoTexture(*gfx_, data, path);
                auto* sdl = dynamic_cast<SdlTexture*>(tex.get());
                ASSERT_NE(sdl, nullptr) << path;
                EXPECT_EQ(sdl->width(), reference->width()) << path;
                EXPECT_EQ(sdl->height(), reference->height()) << path;
                const PixelTraits traits = analysePixels(*reference);
                EXPECT_EQ(sdl->opaque(), traits.opaque) << path;
                EXPECT_EQ(sdl->solidColor(), traits.solid) << path;
                EXPECT_TRUE(texturePixels(*sdl) == *reference) << path;
            });
    EXPECT_GE(pictures, 50);
}

// Pictures the plain decoders leave to SDL_image, and pictures of one colour,
// end up in their textures as they always did.
TEST_F(Graphics, OtherPicturesDecodeIntoTheirTexturesToo) {
    SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, 5, 4, 8, SDL_PIXELFORMAT_INDEX8);
    SDL_Color colours[2] = {{10, 20, 30, 255}, {200, 100, 50, 255}};
    SDL_SetPaletteColors(indexed->format->palette, colours, 0, 2);
    SDL_FillRect(indexed, nullptr, 0);
    SDL_Rect corner{3, 2, 2, 2};
    SDL_FillRect(indexed, &corner, 1);
    ek::Bytes palette(65536);
    SDL_RWops* rw = SDL_RWFromMem(palette.data(), int(palette.size()));
    IMG_SavePNG_RW(indexed, rw, 0);
    palette.resize(std::size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(indexed);
    ek::PixelImage twoColours(5, 4, 0xFF0A141Eu);
    twoColours.fillRect(ek::Rect{3, 2, 2, 2}, 0xFFC86432u);
    struct Case {
        const char* what;
        ek::Bytes data;
        ek::PixelImage expected;
        int texels;  // what the device holds
    };
    const Case cases[] = {
        {"a palette", palette, twoColours, 20},
        {"one colour", pngBytes(64, 32, 0x80102030u), ek::PixelImage(64, 32, 0x80102030u), 1},
    };
    for (const Case& c : cases) {
        auto tex = decodedIntoTexture(*gfx_, c.data, c.what);
        auto* sdl = dynamic_cast<SdlTexture*>(tex.get());
        ASSERT_NE(sdl, nullptr) << c.what;
        EXPECT_TRUE(texturePixels(*sdl) == c.expected) << c.what;
        int w = 0, h = 0;
        ASSERT_EQ(SDL_QueryTexture(sdl->sdlTexture(), nullptr, nullptr, &w, &h), 0);
        EXPECT_EQ(w * h, c.texels) << c.what;
    }
}

// A picture that cannot be decoded into its texture is named exactly as a
// decode into a picture of its own names it, and its texture goes with it.
TEST_F(Graphics, AFailedDecodeIntoATextureNamesTheFileAndLeavesNoTexture) {
    ek::Bytes jpeg;
    forEachMediaPicture(".jpg", [&](const std::string&, const ek::Bytes& data) {
        if (jpeg.empty()) jpeg = data;
    });
    ASSERT_FALSE(jpeg.empty());
    const ek::Bytes png = pngBytes(64, 64, 0xFF336699u);
    struct Case {
        const char* what;
        ek::Bytes data;
    };
    const Case cases[] = {
        {"a PNG cut inside its pixels", ek::Bytes(png.begin(), png.end() - 20)},
        {"a JPEG cut inside its pixels",
         ek::Bytes(jpeg.begin(), jpeg.begin() + long(jpeg.size() / 2))},
    };
    for (const Case& c : cases) {
        std::string expected;
        ASSERT_FALSE(gfx_->decodeImage(c.data, "bad/pic.png", &expected)) << c.what;
        ASSERT_NE(expected.find("bad/pic.png: cannot be decoded ("), std::string::npos)
            << c.what << ": " << expected;
        // Twice: SDL keeps what it allocates once for good (a thread's error
        // text) the first time; the second must give every allocation back.
        for (int round = 0; round < 2; ++round) {
            const int allocations = SDL_GetNumAllocations();
            auto pending = gfx_->beginTexture(c.data);
            ASSERT_NE(pending, nullptr) << c.what;
            EXPECT_GT(SDL_GetNumAllocations(), allocations) << c.what;
            std::string error;
            EXPECT_FALSE(pending->decode(c.data, "bad/pic.png", &error)) << c.what;
            EXPECT_EQ(error, expected) << c.what;
            pending.reset();
            if (round == 1) {
                EXPECT_EQ(SDL_GetNumAllocations(), allocations) << c.what;
            }
        }
    }
    EXPECT_EQ(gfx_->lostTextures(), 0);
}

// Nothing is made where the header cannot be read: the decode into a picture
// of its own names what is wrong.
TEST_F(Graphics, NoTextureIsBegunForAnUnreadableHeader) {
    ek::Bytes huge = pngBytes(8, 8, 0xFFFF0000u);
    huge[16] = 0, huge[17] = 0, huge[18] = 0x13, huge[19] = 0x88;
    for (const ek::Bytes& data : {ek::Bytes{'h', 'i'}, ek::Bytes{0xFF, 0xD8, 0xFF}, huge})
        EXPECT_EQ(gfx_->beginTexture(data), nullptr);
}

}  // namespace
}  // namespace emberkin::platform
