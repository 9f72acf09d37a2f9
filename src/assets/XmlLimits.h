#pragma once
// Shared guards of the media readers: the limits every XML description must
// respect and strict attribute reading (numbers as engine/NumberText.h reads
// them). Every error message starts with the file name it is about.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <pugixml.hpp>

namespace emberkin {

namespace xml {

inline constexpr std::size_t kMaxDocumentBytes = 8u * 1024u * 1024u;
inline constexpr int kMaxDepth = 16;  // the root element is level 1
inline constexpr std::size_t kMaxElements = 100000;

// Checks the raw text against the limits without building a tree: size, nesting
// depth, element count, and no document type declarations (the game's media never
// has one, and refusing them rules out entity tricks). Returns an error message
// naming the file, or an empty string.
std::string prescan(std::string_view text, const std::string& fileName);

// prescan, then parses into `doc` and checks the tree once more. Returns an error
// message naming the file, or an empty string.
std::string load(pugi::xml_document& doc, std::string_view text, const std::string& fileName);

// Accepts relative file names and paths inside the media folder; refuses empty
// names, absolute paths, drive letters, backslashes, control characters and any
// ".." segment, so a description can never point outside the media.
bool isSafeRelativePath(std::string_view path);

// Reads the attributes of one element; the first failure is kept as an error
// message that names the file, the line and the element.
class AttributeReader {
  public:
    // `text` is the document the nodes were parsed from; it must outlive the reader.
    AttributeReader(std::string fileName, std::string_view text)
        : _fileName(std::move(fileName)), _text(text) {}

    // A required attribute that must be a whole number within [min, max].
    bool integer(const pugi::xml_node& node, const char* name, std::int64_t min, std::int64_t max,
                 int& out);
    // A required attribute that must be a finite number.
    bool real(const pugi::xml_node& node, const char* name, double& out);
    // A required, non-empty attribute.
    bool text(const pugi::xml_node& node, const char* name, std::string& out);
    // A required attribute holding a safe relative file name.
    bool path(const pugi::xml_node& node, const char* name, std::string& out);

    // Records a failure about `node` that the caller found itself.
    bool fail(const pugi::xml_node& node, const std::string& what);
    // "<file> line <n>: <element>" for messages of the caller's own.
    std::string where(const pugi::xml_node& node) const;

    bool ok() const { return _error.empty(); }
    const std::string& error() const { return _error; }

  private:
    std::string _fileName;
    std::string_view _text;
    std::string _error;
};

}  // namespace xml

}  // namespace emberkin
