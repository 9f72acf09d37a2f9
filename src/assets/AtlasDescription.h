#pragma once
// A texture atlas description: one SubTexture element per frame, each a pixel
// rectangle of the atlas picture, addressed by name.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "assets/XmlLimits.h"

namespace emberkin {

struct AtlasFrame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};

class AtlasDescription {
  public:
    // Parses the description read from `fileName`, whose frames must all lie inside
    // a picture of pictureWidth x pictureHeight pixels. Attributes other than name,
    // x, y, width and height are ignored.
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

  private:
    std::vector<AtlasFrame> _frames;
    std::unordered_map<std::string, std::size_t> _byName;
};

}  // namespace emberkin
