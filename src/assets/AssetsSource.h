#pragma once
// The media compiled into the application, addressed by name.
#include <string>
#include <vector>

#include "assets/EmbeddedMedia.h"

namespace emberkin {

class AssetsSource {
  public:
    // The 31 sound effects, in the order they are prepared.
    static const std::vector<std::string>& soundNames();
    static constexpr const char* kMusicName = "dragonMusic";
    static constexpr const char* kLoadingPicture = "BgLoading";
    static constexpr const char* kFontTexture = "DragonFontTexture";
    static constexpr const char* kFontXml = "DragonFontXML";

    // The embedded asset of that name, or nullptr.
    static const EmbeddedAsset* get(const std::string& name);
};

}  // namespace emberkin
