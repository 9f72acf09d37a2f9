#include "platform/sdl/SdlGraphicsService.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <utility>
#if defined(__GLIBC__)  // defined by any C library header above
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "engine/PictureSize.h"
#include "platform/sdl/CompressedTexture.h"
#include "platform/sdl/JpegDecode.h"
#include "platform/sdl/PngDecode.h"

namespace emberkin::platform {

namespace {

std::uint32_t be32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
           std::uint32_t(p[3]);
}
int be16(const std::uint8_t* p) {
    return int(p[0]) << 8 | int(p[1]);
}

std::optional<ImageHeader> probePng(const ek::Bytes& d) {
    static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (d.size() < 24 || std::memcmp(d.data(), sig, 8) != 0) return std::nullopt;
    if (std::memcmp(d.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    std::uint32_t w = be32(d.data() + 16), h = be32(d.data() + 20);
    // PNG limits sides to 2^31 - 1; anything above cannot be a picture.
    if (w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return std::nullopt;
    return ImageHeader{ImageHeader::Format::Png, int(w), int(h)};
}

std::optional<ImageHeader> probeJpeg(const ek::Bytes& d) {
    if (d.size() < 4 || d[0] != 0xFF || d[1] != 0xD8) return std::nullopt;
    std::size_t i = 2;
    while (i + 1 < d.size()) {
        if (d[i] != 0xFF) return std::nullopt;  // not at a marker: damaged
        std::uint8_t marker = d[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        i += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame header before
        if (i + 2 > d.size()) return std::nullopt;
        int length = be16(&d[i]);
        if (length < 2) return std::nullopt;
        bool sof =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            if (length < 7 || i + 7 > d.size()) return std::nullopt;
            int h = be16(&d[i + 3]), w = be16(&d[i + 5]);
            return ImageHeader{ImageHeader::Format::Jpeg, w, h};
        }
        i += std::size_t(length);
    }
    return std::nullopt;
}

void setError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

// The decoder that writes pictures of `format` straight into their pixels,
// where the build has one; the rest go through SDL_image.
PlainDecoder plainDecoder(ImageHeader::Format format) {
#if EMBERKIN_LIBPNG
    if (format == ImageHeader::Format::Png) return decodePlainPng;
#endif
#if EMBERKIN_LIBJPEG
    if (format == ImageHeader::Format::Jpeg) return decodePlainJpeg;
#endif
    (void)format;
    return nullptr;
}

}  // namespace

std::optional<ImageHeader> probeImageHeader(const ek::Bytes& data) {
    if (auto png = probePng(data)) return png;
    return probeJpeg(data);
}

namespace {

// How the C library's heap serves a process that decodes pictures, set once
// as the process starts (before main), before anything big is allocated and
// before any worker thread exists.
struct PictureHeap {
    PictureHeap() {
#if defined(__GLIBC__)
        // The workers share the game thread's heap instead of a heap each:
        // what a worker allocates and frees while decoding is used again by
        // the game thread and by the other workers, rather than held in a
        // heap of its own for the rest of the run.
        mallopt(M_ARENA_MAX, 1);
        // A texture's pixels are a block of their own, given back to the
        // system when the texture goes. By default the C library raises this
        // threshold to the size of the first such block freed, after which
        // every later texture comes from the heap, whose freed middle it
        // never gives back: a stage's textures then stay resident under the
        // next stage's.
        mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    }
};
const PictureHeap pictureHeap;

}  // namespace

std::unique_ptr<ek::WorkerPool> makeDecodePool(int threads) {
    if (threads <= 0) return nullptr;
    // Decoding must never take the game thread's place: on a machine with
    // fewer cores than threads, the frames go first and the workers get the
    // time the game thread leaves (it sleeps in the display's present).
    auto lowerPriority = [] {
#if defined(__linux__)
        setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 10);
#else
        SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
#endif
    };
    return std::make_unique<ek::WorkerPool>(
        threads, 64, [] { SDL_TLSCleanup(); }, lowerPriority);
}

SdlGraphicsService::SdlGraphicsService(SDL_Renderer* renderer) : renderer_(renderer) {
    // SDL_image starts its decoders on first use, which is not safe from
    // several threads at once: start them here, on the game thread.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

SdlGraphicsService::~SdlGraphicsService() {
    releaseAll();
}

std::size_t SdlGraphicsService::decodeCost(const ek::Bytes& data) const {
    auto header = probeImageHeader(data);
    if (!header || header->width <= 0 || header->height <= 0) return data.size();
    return std::size_t(header->width) * std::size_t(header->height) * 4;
}

namespace {

// The header of a picture the game can decode, or nullopt with the reason.
std::optional<ImageHeader> decodableHeader(const ek::Bytes& data, const std::string& fileName,
                                           std::string* error) {
    auto header = probeImageHeader(data);
    if (!header) {
        setError(error, fileName + ": not a PNG or JPEG picture, or its header is cut short");
        return std::nullopt;
    }
    // Checked before decoding, so that a small file claiming a huge picture
    // never makes us allocate it.
    if (std::string e = ek::checkImageSize(header->width, header->height, fileName); !e.empty()) {
        setError(error, e);
        return std::nullopt;
    }
    return header;
}

// Decodes a plain picture into `out`; NotPlain where its decoder leaves it
// to SDL_image (or the build has none).
PngResult decodePlain(const ek::Bytes& data, const ImageHeader& header, PixelRows out,
                      const std::string& fileName, std::string* error) {
    PlainDecoder decode = plainDecoder(header.format);
    if (!decode) return PngResult::NotPlain;
    std::string failure;
    const PngResult result = decode(data, header.width, header.height, out, failure);
    if (result == PngResult::Failed)
        setError(error, fileName + ": cannot be decoded (" + failure + ")");
    return result;
}

}  // namespace

std::optional<ek::PixelImage> SdlGraphicsService::decodeImage(const ek::Bytes& data,
                                                              const std::string& fileName,
                                                              std::string* error) {
    auto header = decodableHeader(data, fileName, error);
    if (!header) return std::nullopt;
    if (decodesPlain(header->width, header->height)) {
        auto out = ek::PixelImage::forOverwrite(header->width, header->height);
        switch (decodePlain(data, *header, PixelRows{out.pixels().data(), std::size_t(out.width())},
                            fileName, error)) {
            case PngResult::Decoded:
                return out;
            case PngResult::Failed:
                return std::nullopt;
            case PngResult::NotPlain:
                break;
        }
    }
    return decodeBySdlImage(data, *header, fileName, error);
}

std::optional<ek::PixelImage> SdlGraphicsService::decodeBySdlImage(const ek::Bytes& data,
                                                                   const ImageHeader& header,
                                                                   const std::string& fileName,
                                                                   std::string* error) {
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), int(data.size()));
    if (!rw) {
        setError(error, fileName + ": " + SDL_GetError());
        return std::nullopt;
    }
    const char* type = header.format == ImageHeader::Format::Png ? "PNG" : "JPG";
    SDL_Surface* decoded = IMG_LoadTyped_RW(rw, 1, type);
    if (!decoded) {
        setError(error, fileName + ": cannot be decoded (" + IMG_GetError() + ")");
        return std::nullopt;
    }
    if (decoded->w != header.width || decoded->h != header.height) {
        SDL_FreeSurface(decoded);
        setError(error, fileName + ": decoded size differs from its header");
        return std::nullopt;
    }
    // Every pixel is written below, by the conversion or the row copies.
    std::optional<ek::PixelImage> out(ek::PixelImage::forOverwrite(decoded->w, decoded->h));
    // Straight into the image's own pixels: a picture less to allocate and
    // touch, which is most of a decode's cost besides inflating. Pictures
    // with a palette or a colour key need SDL's surface conversion, which
    // turns the key into transparency.
    const bool plain = !SDL_ISPIXELFORMAT_INDEXED(decoded->format->format) &&
                       SDL_HasColorKey(decoded) == SDL_FALSE;
    SDL_LockSurface(decoded);
    const bool converted =
        plain && SDL_ConvertPixels(decoded->w, decoded->h, decoded->format->format, decoded->pixels,
                                   decoded->pitch, SDL_PIXELFORMAT_ARGB8888, out->pixels().data(),
                                   decoded->w * 4) == 0;
    SDL_UnlockSurface(decoded);
    if (converted) {
        SDL_FreeSurface(decoded);
        return out;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    if (!argb) {
        setError(error, fileName + ": cannot be converted (" + SDL_GetError() + ")");
        return std::nullopt;
    }
    SDL_LockSurface(argb);
    auto dst = out->pixels();
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(dst.data() + std::size_t(y) * argb->w,
                    static_cast<const std::uint8_t*>(argb->pixels) + std::size_t(y) * argb->pitch,
                    std::size_t(argb->w) * 4);
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return out;
}

// A streaming texture of the software renderer, locked from its making to
// its finishing: the lock hands out the surface the renderer draws from,
// which the decoder fills on its worker while the game thread goes on.
class SdlGraphicsService::Pending : public ek::TextureInProgress {
  public:
    Pending(SdlGraphicsService& owner, SDL_Texture* texture, const ImageHeader& header,
            PixelRows rows)
        : owner_(owner), texture_(texture), header_(header), rows_(rows) {}
    ~Pending() override {
        if (!texture_) return;
        SDL_UnlockTexture(texture_);
        SDL_DestroyTexture(texture_);
    }
    Pending(const Pending&) = delete;
    Pending& operator=(const Pending&) = delete;

    bool decode(const ek::Bytes& data, const std::string& fileName, std::string* error) override {
        switch (decodePlain(data, header_, rows_, fileName, error)) {
            case PngResult::Decoded:
                traits_ = analysePixels(rows_.pixels, header_.width, header_.height, rows_.pitch);
                return true;
            case PngResult::Failed:
                return false;
            case PngResult::NotPlain:
                break;
        }
        // Rare pictures (a palette, grey, interlacing) decode as they always
        // did, and are copied in.
        auto image = decodeBySdlImage(data, header_, fileName, error);
        if (!image) return false;
        const std::size_t w = std::size_t(header_.width);
        for (std::size_t y = 0; y < std::size_t(header_.height); ++y)
            std::memcpy(rows_.pixels + y * rows_.pitch, image->pixels().data() + y * w, w * 4);
        traits_ = analysePixels(*image);
        return true;
    }

    std::shared_ptr<ek::TextureData> finish() override {
        SDL_Texture* t = std::exchange(texture_, nullptr);
        if (!t) return nullptr;
        SDL_UnlockTexture(t);
        // A picture of one colour is held as that one texel.
        if (traits_.solid) {
            SDL_DestroyTexture(t);
            t = SdlTexture::uploadFor(owner_.renderer_, ek::PixelImage(), traits_);
            if (!t) return nullptr;
        }
        return owner_.keep(t, header_.width, header_.height, traits_);
    }

  private:
    SdlGraphicsService& owner_;
    SDL_Texture* texture_;
    ImageHeader header_;
    PixelRows rows_;
    PixelTraits traits_;
};

std::unique_ptr<ek::TextureInProgress> SdlGraphicsService::beginTexture(const ek::Bytes& data) {
    if (!SdlTexture::keepsPixels(renderer_)) return nullptr;
    auto header = decodableHeader(data, std::string(), nullptr);
    if (!header || !decodesPlain(header->width, header->height)) return nullptr;
    SDL_Texture* t = SdlTexture::create(renderer_, header->width, header->height);
    if (!t) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0 || !pixels || pitch < header->width * 4 ||
        pitch % 4 != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    return std::make_unique<Pending>(
        *this, t, *header, PixelRows{static_cast<std::uint32_t*>(pixels), std::size_t(pitch / 4)});
}

std::shared_ptr<ek::TextureData> SdlGraphicsService::keep(SDL_Texture* texture, int width,
                                                          int height, PixelTraits traits) {
    auto tex = std::make_shared<SdlTexture>(texture, width, height, traits);
    std::erase_if(live_, [](const std::weak_ptr<SdlTexture>& w) { return w.expired(); });
    live_.push_back(tex);
    return tex;
}

std::shared_ptr<ek::TextureData> SdlGraphicsService::make(const ek::PixelImage& pixels) {
    PixelTraits traits = analysePixels(pixels);
    SDL_Texture* t = SdlTexture::uploadFor(renderer_, pixels, traits);
    if (!t) return nullptr;
    return keep(t, pixels.width(), pixels.height(), traits);
}

std::shared_ptr<ek::TextureData> SdlGraphicsService::createTexture(const ek::PixelImage& pixels) {
    return make(pixels);
}

std::shared_ptr<ek::TextureData> SdlGraphicsService::adoptTexture(ek::PixelImage&& pixels) {
    auto tex = make(pixels);
    // Nobody needs them once uploaded: freed now rather than with the load.
    ek::PixelImage gone(std::move(pixels));
    return tex;
}

std::shared_ptr<ek::TextureData> SdlGraphicsService::createCompressedTexture(const ek::Bytes& data,
                                                                             std::string* error) {
    auto pixels = decodeCompressedTexture(data, error);
    if (!pixels) return nullptr;
    auto tex = make(*pixels);
    if (!tex) setError(error, std::string("the renderer refused the texture: ") + SDL_GetError());
    return tex;
}

bool SdlGraphicsService::restoreTexture(ek::TextureData& texture, const ek::PixelImage& pixels) {
    // Only a texture of ours that is still alive: the list, not the type,
    // says whether it is ours.
    for (auto& w : live_)
        if (auto t = w.lock(); t.get() == &texture) return t->restore(renderer_, pixels);
    return false;
}

bool SdlGraphicsService::restoreCompressedTexture(ek::TextureData& texture, const ek::Bytes& data,
                                                  std::string* error) {
    auto pixels = decodeCompressedTexture(data, error);
    return pixels && restoreTexture(texture, *pixels);
}

void SdlGraphicsService::dropDeviceTextures() {
    std::erase_if(live_, [](const std::weak_ptr<SdlTexture>& w) { return w.expired(); });
    for (auto& w : live_)
        if (auto t = w.lock()) t->releaseDeviceTexture();
}

void SdlGraphicsService::loseDevice(SDL_Renderer* renderer) {
    dropDeviceTextures();
    if (renderer) renderer_ = renderer;
    if (onTexturesLost) onTexturesLost();
}

int SdlGraphicsService::lostTextures() const {
    int lost = 0;
    for (auto& w : live_)
        if (auto t = w.lock(); t && !t->disposed() && !t->onDevice()) ++lost;
    return lost;
}

void SdlGraphicsService::releaseAll() {
    for (auto& w : live_)
        if (auto t = w.lock()) t->releaseDeviceTexture();
    live_.clear();
}

}  // namespace emberkin::platform
