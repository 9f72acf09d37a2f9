#pragma once
// The platform services the game needs from its host. The engine and the game
// see only these interfaces; src/platform implements them on SDL2, and tests
// use fakes. Every service may be missing (nullptr): callers then do nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/PixelImage.h"
#include "engine/Texture.h"

namespace ek {

using Bytes = std::vector<std::uint8_t>;

class AudioService {
  public:
    virtual ~AudioService() = default;
    // Decodes and keeps a sound under a name; false when it cannot be decoded.
    virtual bool loadSound(const std::string& name, const std::uint8_t* data, std::size_t size) = 0;
    // Fire and forget; overlapping playbacks of the same sound are fine.
    virtual void playSound(const std::string& name) = 0;
    virtual bool loadMusic(const std::string& name, const std::uint8_t* data, std::size_t size,
                           int durationMs) = 0;
    virtual void playMusic(const std::string& name, double startMs) = 0;
    virtual void stopMusic() = 0;
    virtual bool musicPlaying() const = 0;
    virtual double musicPositionMs() const = 0;
    // Called from the frame loop (never from the audio thread) when the music
    // reaches its end by itself.
    std::function<void()> onMusicEnd;
    // Lets the platform deliver pending notices (music end) on the game thread.
    virtual void poll() {}
};

class SystemService {
  public:
    virtual ~SystemService() = default;
    virtual void openURL(const std::string& url) = 0;
    virtual void exitApplication() = 0;
    virtual void keepAwake(bool on) = 0;
};

class AdvertService {
  public:
    virtual ~AdvertService() = default;
    virtual bool bannerSupported() const = 0;
    virtual void initBanner(const std::string& publisherId) = 0;
    virtual void showBanner() = 0;  // centred at the bottom
    virtual void setBannerVisible(bool visible) = 0;
    virtual void startInterstitial(const std::string& appId, const std::string& signature) = 0;
    virtual bool interstitialCached() const = 0;
    virtual void cacheInterstitial() = 0;
    virtual void showInterstitial() = 0;
};

// A texture made from the size in a picture's header before the picture is
// decoded, whose pixels the decoder then writes in place: the picture is
// written once, into the memory the texture draws from, with no buffer of
// its own to allocate, copy and free. Made and finished (or dropped) on the
// game thread; decode() alone runs on a worker.
class TextureInProgress {
  public:
    virtual ~TextureInProgress() = default;
    // Decodes `data` into the texture's pixels; false with a message naming
    // `fileName` when it cannot (the same message decodeImage would give).
    virtual bool decode(const Bytes& data, const std::string& fileName, std::string* error) = 0;
    // After decode() succeeded: the finished texture (nullptr if the
    // renderer refused it). Dropping this object unfinished destroys the
    // texture.
    virtual std::shared_ptr<TextureData> finish() = 0;
};

class GraphicsService {
  public:
    virtual ~GraphicsService() = default;
    // A texture for the picture in `data`, to decode into (game thread);
    // nullptr where the backend keeps no pixels the decoder could write, or
    // the header is not readable: the picture then goes through decodeImage,
    // which also names what is wrong with it.
    virtual std::unique_ptr<TextureInProgress> beginTexture(const Bytes& /*data*/) {
        return nullptr;
    }
    // Decodes a PNG or JPEG; an error message naming `fileName` otherwise.
    // Called from worker threads too, several at a time: it must not touch
    // anything shared with the game thread.
    virtual std::optional<PixelImage> decodeImage(const Bytes& data, const std::string& fileName,
                                                  std::string* error) = 0;
    // How much work decoding `data` is, so that the dearest pictures are
    // decoded first: by default its size in bytes.
    virtual std::size_t decodeCost(const Bytes& data) const { return data.size(); }
    virtual std::shared_ptr<TextureData> createTexture(const PixelImage& pixels) = 0;
    // The same, for pixels nobody needs afterwards: a backend that can make
    // its texture from the buffer itself may take it.
    virtual std::shared_ptr<TextureData> adoptTexture(PixelImage&& pixels) {
        return createTexture(pixels);
    }
    // "Compressed GPU texture data" read as raw bytes (the backend's own format).
    virtual std::shared_ptr<TextureData> createCompressedTexture(const Bytes& data,
                                                                 std::string* error) = 0;

    // No backend keeps a CPU copy of a texture. When the device loses them
    // all (a reset, a lost WebGL context), the textures stay, drawing nothing,
    // and onTexturesLost runs on the game thread; their owners decode the
    // pictures again from their media and hand the pixels back here, to the
    // same texture, so that whatever shows it draws again. False when the
    // texture is not this backend's live one or the pixels do not fit it.
    virtual bool restoreTexture(TextureData& /*texture*/, const PixelImage& /*pixels*/) {
        return false;
    }
    virtual bool restoreCompressedTexture(TextureData& /*texture*/, const Bytes& /*data*/,
                                          std::string* /*error*/) {
        return false;
    }
    std::function<void()> onTexturesLost;
};

// Pictures decoded by the host away from the game thread, for a host that
// runs no worker threads of its own (a browser, whose decoders run on its
// own threads). Only used in a window: on virtual time the queue decodes
// everything itself, so replays never depend on when an answer comes.
class BackgroundDecoder {
  public:
    virtual ~BackgroundDecoder() = default;
    // The pixels, or nullopt when the host could not decode them (the caller
    // then decodes the file itself, which also names what is wrong with it).
    using Done = std::function<void(std::optional<PixelImage> pixels)>;
    // Starts decoding a copy of `data`; `done` runs on the game thread on a
    // later frame, never inside this call. False when the host takes no
    // picture now (the caller decodes it itself).
    virtual bool decode(const Bytes& data, const std::string& fileName, Done done) = 0;
};

class FileService {
  public:
    virtual ~FileService() = default;
    // Reads a file by a path relative to the application (e.g. "media/Library.xml").
    // Paths that leave the media folder are refused.
    virtual std::optional<Bytes> readFile(const std::string& path, std::string* error) = 0;

    // Makes the files at `paths` readable, fetching those that are not here
    // yet (a browser downloads a stage's pictures the first time they are
    // needed): `progress` (files ready, files in all) as they come, then
    // `done` with an empty text, or with why a file could not be fetched.
    // Where every file is at hand, `done` runs at once, inside the call.
    using FetchProgress = std::function<void(std::size_t ready, std::size_t total)>;
    virtual void fetch(const std::vector<std::string>& /*paths*/, FetchProgress /*progress*/,
                       std::function<void(const std::string& error)> done) {
        done({});
    }
};

}  // namespace ek
