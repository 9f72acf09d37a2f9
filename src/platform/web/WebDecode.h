#pragma once
// Pictures decoded by the browser, on its own threads: a worker of the page
// turns each PNG (ImageDecoder, straight alpha, no colour conversion) or JPEG
// (an image bitmap drawn on a canvas of its own) into ARGB8888 rows, which
// are copied into a PixelImage on the game thread. Decoded in the module
// instead, one big atlas held up its frame for as long as inflating it took.
// Where the browser has no such decoder, or fails on a file, the game decodes
// the file itself as before.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/PixelImage.h"
#include "engine/Services.h"

namespace emberkin::platform {

class WebImageDecoder : public ek::BackgroundDecoder {
  public:
    ~WebImageDecoder() override;
    bool decode(const ek::Bytes& data, const std::string& fileName, Done done) override;

    // The page's answers (emberkin_decode_target, emberkin_decoded), which
    // name the decoder that asked.
    std::uint32_t* target(int id, int width, int height);
    void answer(int id, bool decoded);

  private:
    struct Pending {
        int width = 0, height = 0;
        std::optional<ek::PixelImage> pixels;
        Done done;
    };
    std::map<int, Pending> pending_;
};

}  // namespace emberkin::platform
