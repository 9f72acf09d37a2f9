/*
 * Paints the registered frames and images with cairo, joins the frames into atlases and writes the
 * encoded pictures with their XML descriptions. render() checks the registrations against the
 * library, paints each picture as a task of its own, then copies the painted frames into one
 * surface per atlas. The surfaces stay in atlases_ and images_ until the destructor frees them.
 * write() only reads those two lists, so it has to come after render(); it hands back the encoded
 * bytes keyed by picture file name.
 */
#include "MediaBuilder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "AtlasPacker.h"
#include "Draw.h"
#include "ImageEncoder.h"
#include "Parallel.h"

namespace mediagen {

namespace {

// Each input character is looked at once and the output is never rescanned, so the ampersands that
// begin the inserted entities are not escaped again.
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

// One frame painted on its own, reduced to the pixels worth keeping.
struct PaintedFrame {
    // The offset is where the kept rectangle starts inside the full frame; atlasXml() writes it
    // negated.
    int offsetX = 0, offsetY = 0, width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // cairo's premultiplied ARGB, width x height
};

// Without crop the whole frame is kept at offset 0, 0. The surface and context are local, so
// several frames can be painted at once; the atlas name serves only the error text.
PaintedFrame paintFrame(const FrameSpec& f, bool crop, const std::string& atlas) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, f.width, f.height);
    cairo_t* cr = cairo_create(surface);
    f.paint(cr);
    // A cairo context keeps its first error, so one check after painting covers every call the
    // painter made on it. It must be read before the context is destroyed.
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw std::runtime_error("drawing " + f.name + " of " + atlas +
                                 " failed: " + cairo_status_to_string(status));
    }
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // The stride counts bytes, so it is applied before the cast to 32-bit pixels. The pointer is
    // good only until the surface is destroyed.
    auto row = [&](int y) { return reinterpret_cast<const std::uint32_t*>(data + y * stride); };
    int left = 0, top = 0, right = f.width, bottom = f.height;
    if (crop) {
        // The bounds start inside out, so the first visible pixel sets all four; if there is none,
        // left stays beyond right. Right and bottom are exclusive.
        left = f.width, top = f.height, right = 0, bottom = 0;
        for (int y = 0; y < f.height; ++y) {
            const std::uint32_t* p = row(y);
            for (int x = 0; x < f.width; ++x)
                if (p[x] >> 24) {
                    left = std::min(left, x), right = std::max(right, x + 1);
                    top = std::min(top, y), bottom = std::max(bottom, y + 1);
                }
        }
        if (left >= right) {
            // Nothing drawn: one transparent pixel still makes a frame.
            left = top = 0, right = bottom = 1;
        } else {
            // Linear filtering of a scaled frame reads one pixel beyond its
            // edge; keeping that transparent pixel keeps the edge as it was.
            left = std::max(0, left - 1), top = std::max(0, top - 1);
            // Drawing in columns 20 to 129 of a 150 pixel frame gives left 20 and right 130,
            // widened to 19 and 131: 112 pixels kept at offset 19. Drawing that touches the
            // frame's edge gets no extra pixel there.
            right = std::min(f.width, right + 1), bottom = std::min(f.height, bottom + 1);
        }
    }
    PaintedFrame out;
    out.offsetX = left, out.offsetY = top, out.width = right - left, out.height = bottom - top;
    out.pixels.resize(std::size_t(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.pixels[std::size_t(y) * out.width], row(top + y) + left,
                    std::size_t(out.width) * 4);
    cairo_surface_destroy(surface);
    return out;
}

}  // namespace

// An image whose painting never began still has a null surface, which cairo_surface_destroy
// accepts.
MediaBuilder::~MediaBuilder() {
    for (auto& a : atlases_) cairo_surface_destroy(a.surface);
    for (auto& i : images_) cairo_surface_destroy(i.surface);
}

// The tasks in alongside join the same batch as the painting. images_ has to be empty on entry,
// because painters is filled from zero and the two are matched by index.
void MediaBuilder::render(const std::vector<std::function<void()>>& alongside) {
    auto frames = collectFrames();
    auto images = collectImages();
    // The loop over the library further down only looks up names it knows, so a misspelt
    // registration would be dropped silently without these two checks.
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

    // Every frame and image is painted on its own surface, in parallel; the atlases
    // are put together from the painted frames afterwards, in the library's order.
    struct AtlasWork {
        // Frame i has the same index in list, in painted and later in packed.rects.
        const LibraryEntry* entry = nullptr;
        std::vector<FrameSpec> list;
        std::vector<PaintedFrame> painted;
    };
    std::vector<AtlasWork> atlasWork;
    std::vector<const ImageSpec*> painters;
    for (const auto& entry : Library::entries()) {
        if (entry.isAtlas()) {
            // Indexing the map yields an empty list for an atlas nobody draws into, which then
            // gets the placeholder. An image without a painter is an error instead.
            AtlasWork work{&entry, frames[entry.name], {}};
            if (work.list.empty()) work.list.push_back(placeholderFrame());
            // Sized before any task runs, so each task fills its own element and nothing is
            // reallocated meanwhile.
            work.painted.resize(work.list.size());
            atlasWork.push_back(std::move(work));
        } else {
            auto it = images.find(entry.name);
            if (it == images.end())
                throw std::runtime_error("no painter draws the image \"" + entry.name + "\"");
            images_.push_back({&entry, nullptr});
            painters.push_back(&it->second);
        }
    }
    std::vector<std::function<void()>> tasks(alongside.begin(), alongside.end());
    for (auto& work : atlasWork) {
        // Entries of type "cache" are atlases too, but their frames keep their full size.
        const bool crop = work.entry->type == "atlas";
        for (std::size_t i = 0; i < work.list.size(); ++i)
            tasks.push_back([&work, crop, i] {
                work.painted[i] = paintFrame(work.list[i], crop, work.entry->name);
            });
    }
    for (std::size_t i = 0; i < images_.size(); ++i)
        tasks.push_back([this, &painters, i] { paintImage(images_[i], *painters[i]); });
    // Packing needs the cropped sizes, which exist only once the frames are painted.
    runAll(tasks);

    atlases_.resize(atlasWork.size());
    forEachIndex(atlasWork.size(), [&](std::size_t a) {
        const AtlasWork& work = atlasWork[a];
        std::vector<std::pair<int, int>> sizes;
        for (const auto& p : work.painted) sizes.emplace_back(p.width, p.height);
        PackResult packed = AtlasPacker::pack(work.entry->name, sizes);
        RenderedAtlas& atlas = atlases_[a];
        atlas.entry = work.entry;
        atlas.surface =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, packed.width, packed.height);
        cairo_surface_flush(atlas.surface);
        unsigned char* data = cairo_image_surface_get_data(atlas.surface);
        const int stride = cairo_image_surface_get_stride(atlas.surface);
        // Cairo reports a failed surface by giving no data. The surface is already stored in
        // atlases_, so the destructor still frees it.
        if (!data) throw std::runtime_error("no picture for " + work.entry->name);
        for (std::size_t i = 0; i < work.list.size(); ++i) {
            const PaintedFrame& p = work.painted[i];
            const auto& at = packed.rects[i];
            // Rows are copied unblended, as both sides hold premultiplied ARGB. With a stride of
            // 2048, row 3 of a frame placed at 10, 20 starts at byte 23 * 2048 + 40 = 47144.
            for (int y = 0; y < p.height; ++y)
                std::memcpy(data + std::size_t(at.y + y) * stride + std::size_t(at.x) * 4,
                            &p.pixels[std::size_t(y) * p.width], std::size_t(p.width) * 4);
            atlas.frames.push_back({work.list[i].name, at.x, at.y, p.width, p.height, p.offsetX,
                                    p.offsetY, work.list[i].width, work.list[i].height});
        }
        // The pixels were written behind cairo's back, so it has to be told before it uses the
        // surface again.
        cairo_surface_mark_dirty(atlas.surface);
    });
}

// The surface is stored in the image before painting starts, so a failure here leaves it to the
// destructor, unlike in paintFrame().
void MediaBuilder::paintImage(RenderedImage& image, const ImageSpec& painter) {
    const LibraryEntry& entry = *image.entry;
    image.surface = cairo_image_surface_create(
        entry.isJpeg() ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, painter.width, painter.height);
    cairo_t* cr = cairo_create(image.surface);
    // JPEG has no alpha, so whatever the painter leaves uncovered comes out black.
    if (entry.isJpeg()) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
    }
    painter.paint(cr);
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("drawing " + entry.name +
                                 " failed: " + cairo_status_to_string(status));
}

std::string MediaBuilder::atlasXml(const RenderedAtlas& atlas) {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    out += "<TextureAtlas imagePath=\"" + escapeXml(atlas.entry->src) + "\">\n";
    for (const auto& f : atlas.frames) {
        out += "  <SubTexture name=\"" + escapeXml(f.name) + "\" x=\"" + std::to_string(f.x) +
               "\" y=\"" + std::to_string(f.y) + "\" width=\"" + std::to_string(f.width) +
               "\" height=\"" + std::to_string(f.height) + "\"";
        // The offsets are negative because they place the full frame relative to the kept part:
        // 112 pixels kept at offset 19 of a 150 pixel frame give frameX -19 and frameWidth 150.
        if (f.cropped())
            out += " frameX=\"" + std::to_string(-f.offsetX) + "\" frameY=\"" +
                   std::to_string(-f.offsetY) + "\" frameWidth=\"" + std::to_string(f.frameWidth) +
                   "\" frameHeight=\"" + std::to_string(f.frameHeight) + "\"";
        out += "/>\n";
    }
    out += "</TextureAtlas>\n";
    return out;
}

std::map<std::string, std::vector<unsigned char>> MediaBuilder::write(
    const std::string& outDir) const {
    namespace fs = std::filesystem;
    const fs::path textures = fs::path(outDir) / "textures";
    // Creates outDir as well when it is absent, so this has to precede the writing of Library.xml.
    fs::create_directories(textures);
    std::map<std::string, std::vector<unsigned char>> files;
    writeFile((fs::path(outDir) / "Library.xml").string(), Library::xml());
    // Encoded in parallel, each into its own slot; written in a fixed order.
    std::vector<std::vector<unsigned char>> encoded(atlases_.size() + images_.size());
    // Atlases take the first slots and images the rest: with 2 atlases, slot 4 is images_[2].
    forEachIndex(encoded.size(), [&](std::size_t i) {
        if (i < atlases_.size()) {
            encoded[i] = ImageEncoder::png(atlases_[i].surface);
            return;
        }
        const RenderedImage& image = images_[i - atlases_.size()];
        encoded[i] = image.entry->isJpeg() ? ImageEncoder::jpeg(image.surface)
                                           : ImageEncoder::png(image.surface);
    });
    for (std::size_t i = 0; i < atlases_.size(); ++i) {
        const RenderedAtlas& atlas = atlases_[i];
        writeFile((textures / atlas.entry->src).string(), encoded[i]);
        writeFile((textures / atlas.entry->xml).string(), atlasXml(atlas));
        // The bytes are moved out of their slot, so this comes after the file is written.
        files[atlas.entry->src] = std::move(encoded[i]);
    }
    for (std::size_t i = 0; i < images_.size(); ++i) {
        std::vector<unsigned char>& bytes = encoded[atlases_.size() + i];
        writeFile((textures / images_[i].entry->src).string(), bytes);
        files[images_[i].entry->src] = std::move(bytes);
    }
    return files;
}

// Replaces an existing file. Closing flushes the buffer, so a full disk may show only there;
// fclose stands first in the condition so that the file is closed after a short write too.
void writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot open " + path + " for writing");
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !ok) throw std::runtime_error("cannot write " + path);
}

// Going through the binary version keeps line ends as they are on every platform.
void writeFile(const std::string& path, const std::string& text) {
    writeFile(path, std::vector<unsigned char>(text.begin(), text.end()));
}

}  // namespace mediagen
