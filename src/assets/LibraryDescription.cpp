/*
 * Turns the XML text of the asset library into a LibraryDescription, or into one error message
 * naming the file. parse loads the document through the shared limits, then reads the directories,
 * then the entries, and picks the texture folder last. An attribute error ends the loop it occurs
 * in and stays in the AttributeReader, which is checked after each loop. find looks names up
 * through an index of positions in the entry list.
 */
#include "assets/LibraryDescription.h"

#include <cstring>

#include "assets/XmlLimits.h"

namespace emberkin {

namespace {

// The match is exact and case-sensitive; an unknown word leaves `out` untouched.
bool readType(std::string_view text, LibraryEntryType& out) {
    if (text == "image") return out = LibraryEntryType::Image, true;
    if (text == "atlas") return out = LibraryEntryType::Atlas, true;
    if (text == "cache") return out = LibraryEntryType::Cache, true;
    return false;
}

}  // namespace

ReadResult<LibraryDescription> LibraryDescription::parse(std::string_view text,
                                                         const std::string& fileName,
                                                         double loaderScale) {
    using Result = ReadResult<LibraryDescription>;
    pugi::xml_document doc;
    if (std::string e = xml::load(doc, text, fileName); !e.empty()) return Result::failure(e);
    pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "data") != 0) {
        return Result::failure(fileName + ": root element is <" + std::string(root.name()) +
                               ">, expected <data>");
    }

    LibraryDescription lib;
    xml::AttributeReader read(fileName, text);
    for (pugi::xml_node dir : root.children("directory")) {
        LibraryDirectory d;
        if (!read.real(dir, "scale", d.scale) || !read.path(dir, "path", d.path)) break;
        if (!(d.scale > 0)) {
            read.fail(dir, "attribute \"scale\" must be above 0");
            break;
        }
        lib._directories.push_back(std::move(d));
    }
    if (!read.ok()) return Result::failure(read.error());
    if (lib._directories.empty()) return Result::failure(fileName + ": no <directory> element");

    for (pugi::xml_node img : root.children("image")) {
        LibraryEntry entry;
        std::string type;
        if (!read.text(img, "name", entry.name) || !read.path(img, "src", entry.src) ||
            !read.text(img, "type", type)) {
            break;
        }
        if (!readType(type, entry.type)) {
            read.fail(img, "type \"" + type + "\" is not \"image\", \"atlas\" or \"cache\"");
            break;
        }
        // Only atlas and cache entries must have "xml"; on an image the attribute is not read and
        // the field stays empty.
        if (entry.isAtlas() && !read.path(img, "xml", entry.xml)) break;
        if (entry.type == LibraryEntryType::Cache && entry.isCompressed()) {
            // Collision needs the decoded pixels, which compressed GPU data lacks.
            read.fail(img,
                      "a \"cache\" entry needs a decodable picture, not \"" + entry.src + "\"");
            break;
        }
        // The size before push_back is the position this entry is about to take. The name is
        // copied here, before the entry is moved away below.
        if (!lib._byName.emplace(entry.name, lib._entries.size()).second) {
            read.fail(img, "entry \"" + entry.name + "\" appears twice");
            break;
        }
        lib._entries.push_back(std::move(entry));
    }
    if (!read.ok()) return Result::failure(read.error());

    // With scales 1 and 2, a loaderScale of 2 picks the second folder; with 1, 2 and 2 there are
    // two matches, so the first folder wins.
    const LibraryDirectory* chosen = nullptr;
    int matches = 0;
    for (const LibraryDirectory& d : lib._directories) {
        if (d.scale == loaderScale) {
            ++matches;
            chosen = &d;
        }
    }
    if (matches != 1) chosen = &lib._directories.front();
    // `chosen` points into lib._directories, so the path is copied out before lib is moved.
    lib._texturePath = chosen->path;
    return Result::success(std::move(lib));
}

// The pointer leads into _entries and must not outlive this description.
const LibraryEntry* LibraryDescription::find(std::string_view name) const {
    auto it = _byName.find(std::string(name));
    return it == _byName.end() ? nullptr : &_entries[it->second];
}

}  // namespace emberkin
