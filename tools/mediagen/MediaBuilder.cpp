#include "MediaBuilder.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "AtlasPacker.h"
#include "Draw.h"
#include "ImageEncoder.h"

namespace mediagen {

namespace {

std::string escapeXml(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Shown for an atlas that no source file draws into yet, so that it still loads.
FrameSpec placeholderFrame() {
    return {"Placeholder", 64, 64, [](cairo_t* cr) {
                draw::roundedRect(cr, 4, 4, 56, 56, 10);
                draw::fillShaded(cr, draw::hex(0xff66cc), 4);
                draw::label(cr, "?", 32, 32, 36);
            }};
}

}  // namespace

MediaBuilder::~MediaBuilder() {
    for (auto& a : atlases_) cairo_surface_destroy(a.surface);
    for (auto& i : images_) cairo_surface_destroy(i.surface);
}

void MediaBuilder::render() {
    auto frames = collectFrames();
    auto images = collectImages();
    for (const auto& [atlas, list] : frames) {
        const LibraryEntry* entry = Library::find(atlas);
        if (!entry || !entry->isAtlas())
            throw std::runtime_error("frames registered for \"" + atlas +
                                     "\", which is no atlas of the library");
    }
    for (const auto& [name, image] : images) {
        const LibraryEntry* entry = Library::find(name);
        if (!entry || entry->isAtlas())
            throw std::runtime_error("painter registered for \"" + name +
                                     "\", which is no image of the library");
    }

    for (const auto& entry : Library::entries()) {
        if (entry.isAtlas()) {
            std::vector<FrameSpec> list = frames[entry.name];
            if (list.empty()) list.push_back(placeholderFrame());
            std::vector<std::pair<int, int>> sizes;
            for (const auto& f : list) sizes.emplace_back(f.width, f.height);
            PackResult packed = AtlasPacker::pack(entry.name, sizes);
            RenderedAtlas atlas;
            atlas.entry = &entry;
            atlas.surface =
                cairo_image_surface_create(CAIRO_FORMAT_ARGB32, packed.width, packed.height);
            cairo_t* cr = cairo_create(atlas.surface);
            for (std::size_t i = 0; i < list.size(); ++i) {
                const auto& f = list[i];
                const auto& at = packed.rects[i];
                cairo_save(cr);
                cairo_rectangle(cr, at.x, at.y, f.width, f.height);
                cairo_clip(cr);
                cairo_translate(cr, at.x, at.y);
                f.paint(cr);
                cairo_restore(cr);
                atlas.frames.push_back({f.name, at.x, at.y, f.width, f.height});
            }
            if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
                throw std::runtime_error("drawing " + entry.name +
                                         " failed: " + cairo_status_to_string(cairo_status(cr)));
            cairo_destroy(cr);
            atlases_.push_back(std::move(atlas));
        } else {
            auto it = images.find(entry.name);
            if (it == images.end())
                throw std::runtime_error("no painter draws the image \"" + entry.name + "\"");
            const ImageSpec& painter = it->second;
            RenderedImage image;
            image.entry = &entry;
            image.surface = cairo_image_surface_create(
                entry.isJpeg() ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, painter.width,
                painter.height);
            cairo_t* cr = cairo_create(image.surface);
            if (entry.isJpeg()) {
                cairo_set_source_rgb(cr, 0, 0, 0);
                cairo_paint(cr);
            }
            painter.paint(cr);
            if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
                throw std::runtime_error("drawing " + entry.name +
                                         " failed: " + cairo_status_to_string(cairo_status(cr)));
            cairo_destroy(cr);
            images_.push_back(image);
        }
    }
}

std::string MediaBuilder::atlasXml(const RenderedAtlas& atlas) {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    out += "<TextureAtlas imagePath=\"" + escapeXml(atlas.entry->src) + "\">\n";
    for (const auto& f : atlas.frames) {
        out += "  <SubTexture name=\"" + escapeXml(f.name) + "\" x=\"" + std::to_string(f.x) +
               "\" y=\"" + std::to_string(f.y) + "\" width=\"" + std::to_string(f.width) +
               "\" height=\"" + std::to_string(f.height) + "\"/>\n";
    }
    out += "</TextureAtlas>\n";
    return out;
}

std::map<std::string, std::vector<unsigned char>> MediaBuilder::write(
    const std::string& outDir) const {
    namespace fs = std::filesystem;
    const fs::path textures = fs::path(outDir) / "textures";
    fs::create_directories(textures);
    std::map<std::string, std::vector<unsigned char>> files;
    writeFile((fs::path(outDir) / "Library.xml").string(), Library::xml());
    for (const auto& atlas : atlases_) {
        auto png = ImageEncoder::png(atlas.surface);
        writeFile((textures / atlas.entry->src).string(), png);
        writeFile((textures / atlas.entry->xml).string(), atlasXml(atlas));
        files[atlas.entry->src] = std::move(png);
    }
    for (const auto& image : images_) {
        auto bytes = image.entry->isJpeg() ? ImageEncoder::jpeg(image.surface)
                                           : ImageEncoder::png(image.surface);
        writeFile((textures / image.entry->src).string(), bytes);
        files[image.entry->src] = std::move(bytes);
    }
    return files;
}

void writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot open " + path + " for writing");
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !ok) throw std::runtime_error("cannot write " + path);
}

void writeFile(const std::string& path, const std::string& text) {
    writeFile(path, std::vector<unsigned char>(text.begin(), text.end()));
}

}  // namespace mediagen
