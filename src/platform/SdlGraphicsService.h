#pragma once
// Pictures and textures on SDL2 and SDL2_image: PNG and JPEG decoded from
// memory into CPU pixels, textures made from pixels or from the raw format of
// CompressedTexture.h, without mipmaps.
//
// The service knows every texture it made, so that it can make them again
// after a device reset and destroy their SDL textures before the renderer
// goes: game code may hold textures longer than the renderer lives.
#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/Services.h"
#include "engine/WorkerPool.h"
#include "platform/SdlTexture.h"

namespace emberkin::platform {

struct ImageHeader {
    enum class Format { Png, Jpeg } format;
    int width = 0, height = 0;
};

// The format and size from the first bytes of a PNG or JPEG file, read without
// decoding; nullopt for anything else or a header cut short.
std::optional<ImageHeader> probeImageHeader(const ek::Bytes& data);

// Workers for SdlGraphicsService::decodeImage (0 threads: none). SDL keeps an
// error message per thread, freed only for its own threads: ours free it as
// they end.
std::unique_ptr<ek::WorkerPool> makeDecodePool(int threads);

class SdlGraphicsService : public ek::GraphicsService {
  public:
    // keepPixels: keep a CPU copy of each texture so that a device reset can
    // restore it (needed where the device can be lost; costs 4 bytes a pixel).
    SdlGraphicsService(SDL_Renderer* renderer, bool keepPixels);
    ~SdlGraphicsService() override;
    SdlGraphicsService(const SdlGraphicsService&) = delete;
    SdlGraphicsService& operator=(const SdlGraphicsService&) = delete;

    // The pixels to make, as the header gives them: inflating and converting
    // them costs far more than reading the file (a picture of one colour
    // compresses to almost nothing).
    std::size_t decodeCost(const ek::Bytes& data) const override;
    std::optional<ek::PixelImage> decodeImage(const ek::Bytes& data, const std::string& fileName,
                                              std::string* error) override;
    std::shared_ptr<ek::TextureData> createTexture(const ek::PixelImage& pixels) override;
    std::shared_ptr<ek::TextureData> adoptTexture(ek::PixelImage&& pixels) override;
    std::shared_ptr<ek::TextureData> createCompressedTexture(const ek::Bytes& data,
                                                             std::string* error) override;

    // After SDL_RENDER_DEVICE_RESET: every live texture made again from its
    // kept pixels. Returns how many could not be restored.
    int recreateTextures();
    // Destroys every SDL texture; the textures then draw nothing.
    void releaseAll();
    SDL_Renderer* renderer() const { return renderer_; }

  private:
    // `owned` (when given) holds the same pixels as `pixels`, free to be kept.
    std::shared_ptr<ek::TextureData> make(const ek::PixelImage& pixels,
                                          ek::PixelImage* owned = nullptr);
    SDL_Renderer* renderer_;
    bool keepPixels_;
    std::vector<std::weak_ptr<SdlTexture>> live_;
};

}  // namespace emberkin::platform
