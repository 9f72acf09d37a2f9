/*
 * Turns the XML of a texture atlas into a checked list of frames and answers lookups on it.
 * Elements are read one at a time, and the first bad one ends the loop and fails the whole
 * description, so a caller gets either a complete atlas or an error. The frames stay in document
 * order in one vector, with a map from name to position beside it. Only parsing fills the two, so
 * the pointers handed out by the lookups stay valid while the atlas is kept.
 */
#include "assets/AtlasDescription.h"

#include <algorithm>
#include <cstdint>

#include "assets/XmlLimits.h"
#include "engine/PictureSize.h"

namespace emberkin {

ReadResult<AtlasDescription> AtlasDescription::parse(std::string_view text,
                                                     const std::string& fileName, int pictureWidth,
                                                     int pictureHeight) {
    using Result = ReadResult<AtlasDescription>;
    if (std::string e = ek::checkImageSize(pictureWidth, pictureHeight, fileName); !e.empty()) {
        return Result::failure(e);
    }
    pugi::xml_document doc;
    if (std::string e = xml::load(doc, text, fileName); !e.empty()) return Result::failure(e);

    AtlasDescription atlas;
    xml::AttributeReader read(fileName, text);
    const std::int64_t side = ek::kMaxImageSide;
    for (pugi::xml_node node : doc.document_element().children("SubTexture")) {
        AtlasFrame f;
        if (!read.text(node, "name", f.name) || !read.integer(node, "x", 0, side, f.x) ||
            !read.integer(node, "y", 0, side, f.y) ||
            !read.integer(node, "width", 1, side, f.width) ||
            !read.integer(node, "height", 1, side, f.height)) {
            break;
        }
        // Both terms were capped at the side limit above, so the sum is at most twice that limit.
        // Touching the edge is allowed: x 130 with width 92 fits a picture 222 wide but not one
        // 221 wide.
        if (f.x + f.width > pictureWidth || f.y + f.height > pictureHeight) {
            read.fail(node, "frame " + std::to_string(f.width) + " x " + std::to_string(f.height) +
                                " at (" + std::to_string(f.x) + ", " + std::to_string(f.y) +
                                ") lies outside the " + std::to_string(pictureWidth) + " x " +
                                std::to_string(pictureHeight) + " picture");
            break;
        }
        // A frame that gives only one of the two sizes counts as uncropped and keeps frameWidth 0.
        if (node.attribute("frameWidth") && node.attribute("frameHeight")) {
            int frameX = 0, frameY = 0;
            if ((node.attribute("frameX") && !read.integer(node, "frameX", -side, 0, frameX)) ||
                (node.attribute("frameY") && !read.integer(node, "frameY", -side, 0, frameY)) ||
                !read.integer(node, "frameWidth", 1, side, f.frameWidth) ||
                !read.integer(node, "frameHeight", 1, side, f.frameHeight)) {
                break;
            }
            f.offsetX = -frameX, f.offsetY = -frameY;
            // With frameX -14, width 92 and frameWidth 120 the kept pixels end at 14 + 92 = 106,
            // inside the frame.
            if (f.offsetX + f.width > f.frameWidth || f.offsetY + f.height > f.frameHeight) {
                read.fail(node, "frame \"" + f.name + "\" of " + std::to_string(f.frameWidth) +
                                    " x " + std::to_string(f.frameHeight) + " does not hold its " +
                                    std::to_string(f.width) + " x " + std::to_string(f.height) +
                                    " pixels at (" + std::to_string(f.offsetX) + ", " +
                                    std::to_string(f.offsetY) + ")");
                break;
            }
        }
        // The position is taken before the push below, so it is the index the frame is about to
        // get. An index, unlike a pointer, survives the vector growing.
        if (!atlas._byName.emplace(f.name, atlas._frames.size()).second) {
            read.fail(node, "frame \"" + f.name + "\" appears twice");
            break;
        }
        atlas._frames.push_back(std::move(f));
    }
    if (!read.ok()) return Result::failure(read.error());
    return Result::success(std::move(atlas));
}

std::vector<ek::SubTexture> AtlasDescription::subTextures() const {
    std::vector<ek::SubTexture> out;
    out.reserve(_frames.size());
    for (const AtlasFrame& f : _frames)
        out.push_back(ek::SubTexture{f.name, f.x, f.y, f.width, f.height, f.offsetX, f.offsetY,
                                     f.frameWidth, f.frameHeight});
    return out;
}

const AtlasFrame* AtlasDescription::find(std::string_view name) const {
    auto it = _byName.find(std::string(name));
    return it == _byName.end() ? nullptr : &_frames[it->second];
}

// Names compare character by character, so "Run_10" sorts before "Run_2"; numbered frames need
// equal digit counts to come out in order.
std::vector<const AtlasFrame*> AtlasDescription::framesWithPrefix(std::string_view prefix) const {
    std::vector<const AtlasFrame*> out;
    for (const AtlasFrame& f : _frames) {
        if (std::string_view(f.name).starts_with(prefix)) out.push_back(&f);
    }
    std::sort(out.begin(), out.end(),
              [](const AtlasFrame* l, const AtlasFrame* r) { return l->name < r->name; });
    return out;
}

const AtlasFrame* AtlasDescription::nthFrameWithPrefix(std::string_view prefix,
                                                       std::size_t index) const {
    // Counts index down over the matches without the sorting of framesWithPrefix, so the two can
    // number the same frames differently.
    for (const AtlasFrame& f : _frames) {
        if (!std::string_view(f.name).starts_with(prefix)) continue;
        if (index == 0) return &f;
        --index;
    }
    return nullptr;
}

}  // namespace emberkin
