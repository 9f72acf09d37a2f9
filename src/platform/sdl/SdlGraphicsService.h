#pragma once
// Pictures and textures on SDL2 and SDL2_image: PNG and JPEG decoded from
// memory into CPU pixels, textures made from pixels or from the raw format of
// CompressedTexture.h, without mipmaps.
//
// The service knows every texture it made, so that it can drop their SDL
// textures when the device is lost (until their owners restore them from
// their media) and before the renderer goes: game code may hold textures
// longer than the renderer lives. It keeps no CPU copy of any texture.
#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/Services.h"
#include "engine/WorkerPool.h"
#include "platform/sdl/SdlTexture.h"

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
    explicit SdlGraphicsService(SDL_Renderer* renderer);
    ~SdlGraphicsService() override;
    SdlGraphicsService(const SdlGraphicsService&) = delete;
    SdlGraphicsService& operator=(const SdlGraphicsService&) = delete;

    // The pixels to make, as the header gives them: inflating and converting
    // them costs far more than reading the file (a picture of one colour
    // compresses to almost nothing).
    std::size_t decodeCost(const ek::Bytes& data) const override;
    // On the software renderer: a streaming texture of the header's size,
    // locked, for the decoder to write its pixels into.
    std::unique_ptr<ek::TextureInProgress> beginTexture(const ek::Bytes& data) override;
    std::optional<ek::PixelImage> decodeImage(const ek::Bytes& data, const std::string& fileName,
                                              std::string* error) override;
    std::shared_ptr<ek::TextureData> createTexture(const ek::PixelImage& pixels) override;
    std::shared_ptr<ek::TextureData> adoptTexture(ek::PixelImage&& pixels) override;
    std::shared_ptr<ek::TextureData> createCompressedTexture(const ek::Bytes& data,
                                                             std::string* error) override;
    bool restoreTexture(ek::TextureData& texture, const ek::PixelImage& pixels) override;
    bool restoreCompressedTexture(ek::TextureData& texture, const ek::Bytes& data,
                                  std::string* error) override;

    // The device lost every texture (SDL_RENDER_DEVICE_RESET, a lost WebGL
    // context): the SDL textures go, the textures draw nothing until they are
    // restored, and onTexturesLost tells their owners. `renderer` replaces
    // the old one when that had to be made anew (nullptr: the same).
    void loseDevice(SDL_Renderer* renderer = nullptr);
    // The first half of that, for a renderer about to be made anew: the SDL
    // textures go while their renderer still exists; the textures stay.
    void dropDeviceTextures();
    // How many live textures the device does not hold (lost, not restored yet).
    int lostTextures() const;
    // Destroys every SDL texture; the textures then draw nothing.
    void releaseAll();
    SDL_Renderer* renderer() const { return renderer_; }

    // What decodeImage does with pictures the plain decoders leave alone.
    static std::optional<ek::PixelImage> decodeBySdlImage(const ek::Bytes& data,
                                                          const ImageHeader& header,
                                                          const std::string& fileName,
                                                          std::string* error);

  private:
    class Pending;
    std::shared_ptr<ek::TextureData> make(const ek::PixelImage& pixels);
    // Takes `texture` into the list of live ones.
    std::shared_ptr<ek::TextureData> keep(SDL_Texture* texture, int width, int height,
                                          PixelTraits traits);
    SDL_Renderer* renderer_;
    std::vector<std::weak_ptr<SdlTexture>> live_;
};

}  // namespace emberkin::platform
