#pragma once
// The asset library description ("media/Library.xml"): the texture folders by
// content scale and the library entries by name.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "assets/ReadResult.h"

namespace emberkin {

struct LibraryDirectory {
    double scale = 1;
    std::string path;
};

enum class LibraryEntryType {
    Image,  // one texture
    Atlas,  // a picture plus its sub-texture description
    Cache,  // an atlas whose CPU pixels are also kept for pixel-accurate collision
};

struct LibraryEntry {
    std::string name;
    std::string src;
    std::string xml;  // empty for images
    LibraryEntryType type = LibraryEntryType::Image;

    // A picture whose file name ends in "atf" is compressed GPU texture data,
    // loaded as raw bytes instead of being decoded.
    bool isCompressed() const { return src.size() >= 3 && src.ends_with("atf"); }
    bool isAtlas() const { return type != LibraryEntryType::Image; }
};

class LibraryDescription {
  public:
    // Parses the library text read from `fileName`. `loaderScale` picks the texture
    // folder: the one directory of that scale, or the first directory when none or
    // several match.
    static ReadResult<LibraryDescription> parse(std::string_view text, const std::string& fileName,
                                                double loaderScale = 1);

    const std::vector<LibraryDirectory>& directories() const { return _directories; }
    const std::string& texturePath() const { return _texturePath; }
    // In document order.
    const std::vector<LibraryEntry>& entries() const { return _entries; }
    // The entry of that name, or nullptr.
    const LibraryEntry* find(std::string_view name) const;

  private:
    std::vector<LibraryDirectory> _directories;
    std::string _texturePath;
    std::vector<LibraryEntry> _entries;
    std::unordered_map<std::string, std::size_t> _byName;
};

}  // namespace emberkin
