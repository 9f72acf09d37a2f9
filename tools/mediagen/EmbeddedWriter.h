#pragma once
// Writes the C++ source that compiles media into the game: one string literal per asset
// (split into short pieces every compiler accepts) and the lookup table of EmbeddedMedia.h.
#include <string>
#include <vector>

#include "MediaFile.h"

namespace mediagen {

class EmbeddedWriter {
  public:
    static std::string source(const std::vector<MediaFile>& assets);
    // Writes `source` unless the file already holds exactly that text, so that an unchanged
    // table does not make the build recompile it. Throws std::runtime_error on failure.
    static void writeIfChanged(const std::string& path, const std::string& text);
};

}  // namespace mediagen
