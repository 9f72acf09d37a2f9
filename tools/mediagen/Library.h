#pragma once
// The asset library: every picture entry the game can ask for, with its file names and
// kind, and the "Library.xml" that describes them to the game.
#include <string>
#include <vector>

namespace mediagen {

struct LibraryEntry {
    std::string name;  // the name the game asks for
    std::string src;   // picture file inside media/textures
    std::string xml;   // atlas description file; empty for plain images
    std::string type;  // "image", "atlas" or "cache"

    bool isAtlas() const { return type != "image"; }
    bool isJpeg() const;
};

class Library {
  public:
    // The 58 entries in the order the library file lists them.
    static const std::vector<LibraryEntry>& entries();
    static const LibraryEntry* find(const std::string& name);
    static std::string xml();
};

}  // namespace mediagen
