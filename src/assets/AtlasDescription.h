#pragma once
// A texture atlas description: one SubTexture element per frame, each a pixel
// rectangle of the atlas picture, addressed by name.
//
//   <SubTexture name="Egg_Blue" x="130" y="0" width="92" height="108"
//               frameX="-14" frameY="-6" frameWidth="120" frameHeight="120"/>
//
// The optional frameX, frameY, frameWidth and frameHeight describe a frame whose
// transparent margins were cropped by the media tool: it is frameWidth x
// frameHeight pixels as drawn, and its kept pixels (x, y, width, height) sit at
// (-frameX, -frameY) inside it. Without frameWidth and frameHeight the frame is
// its rectangle (frameX and frameY alone mean nothing). The game sizes, places
// and hit-tests a cropped frame as the frame it was drawn as. The pixel cache
// (BitmapDataCacher) cuts frames by their rectangle alone, so atlases whose
// pixels are read by frame coordinates are never cropped.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "assets/ReadResult.h"
#include "engine/Texture.h"

namespace emberkin {

struct AtlasFrame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    // Of a cropped frame: where its pixels sit in it (-frameX, -frameY) and its
    // size as drawn; frameWidth 0 when it was not cropped.
    int offsetX = 0, offsetY = 0, frameWidth = 0, frameHeight = 0;
};

class AtlasDescription {
  public:
    // Parses the description read from `fileName`, whose frames must all lie inside
    // a picture of pictureWidth x pictureHeight pixels, and a cropped frame must
    // hold its pixels. Other attributes are ignored.
    static ReadResult<AtlasDescription> parse(std::string_view text, const std::string& fileName,
                                              int pictureWidth, int pictureHeight);

    // In document order.
    const std::vector<AtlasFrame>& frames() const { return _frames; }
    // The frame of that name, or nullptr.
    const AtlasFrame* find(std::string_view name) const;
    // Frames whose names begin with `prefix`, sorted by name: the frames of an
    // animation ("Run_0001", "Run_0002", ...).
    std::vector<const AtlasFrame*> framesWithPrefix(std::string_view prefix) const;
    // The index-th frame in document order whose name begins with `prefix`, or
    // nullptr.
    const AtlasFrame* nthFrameWithPrefix(std::string_view prefix, std::size_t index) const;

    // The frames as the engine's atlas takes them.
    std::vector<ek::SubTexture> subTextures() const;

  private:
    std::vector<AtlasFrame> _frames;
    std::unordered_map<std::string, std::size_t> _byName;
};

}  // namespace emberkin
