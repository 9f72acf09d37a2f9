#pragma once
// Generated media handed from the generators to the pipeline that writes and embeds them.
#include <string>
#include <vector>

namespace mediagen {

// One generated file: its asset name, its bytes, and for sounds its exact length.
struct MediaFile {
    std::string name;
    std::vector<unsigned char> bytes;
    int durationMs = 0;
};

// The bitmap font: its BMFont XML description and the one page it refers to.
struct FontFiles {
    std::vector<unsigned char> xml;
    std::vector<unsigned char> png;
};

}  // namespace mediagen
