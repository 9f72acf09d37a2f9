#pragma once
// Renders every registered picture into the files the game loads: the library, atlas
// pictures with their descriptions, and the full-screen images.
#include <cairo.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "FrameRegistry.h"
#include "Library.h"

namespace mediagen {

struct RenderedFrame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;  // the pixels kept in the atlas picture
    // Where they sit in the frame as it was drawn, and that frame's size: a frame's
    // fully transparent margins are cropped away (but for a one-pixel border that
    // keeps the filtering of scaled frames as it was).
    int offsetX = 0, offsetY = 0, frameWidth = 0, frameHeight = 0;
    bool cropped() const { return width != frameWidth || height != frameHeight; }
};

struct RenderedAtlas {
    const LibraryEntry* entry = nullptr;
    cairo_surface_t* surface = nullptr;  // owned by the builder
    std::vector<RenderedFrame> frames;   // sorted by name
};

struct RenderedImage {
    const LibraryEntry* entry = nullptr;
    cairo_surface_t* surface = nullptr;  // owned by the builder
};

class MediaBuilder {
  public:
    MediaBuilder() = default;
    ~MediaBuilder();
    MediaBuilder(const MediaBuilder&) = delete;
    MediaBuilder& operator=(const MediaBuilder&) = delete;

    // Draws everything; frames of "atlas" entries lose their transparent margins
    // ("cache" entries keep them: their pixels are read by frame rectangle). Throws
    // std::runtime_error on a registration that does not match the library (unknown atlas or image,
    // missing image painter, duplicate frame).
    // `alongside` runs in the same threads as the painting (longest first helps).
    void render(const std::vector<std::function<void()>>& alongside = {});

    const std::vector<RenderedAtlas>& atlases() const { return atlases_; }
    const std::vector<RenderedImage>& images() const { return images_; }

    // Writes Library.xml and textures/ under `outDir`; returns the bytes of every file
    // written by its file name (the embedded table takes "Background_Loading.jpg" from it).
    std::map<std::string, std::vector<unsigned char>> write(const std::string& outDir) const;

    static std::string atlasXml(const RenderedAtlas& atlas);

  private:
    static void paintImage(RenderedImage& image, const ImageSpec& painter);

    std::vector<RenderedAtlas> atlases_;
    std::vector<RenderedImage> images_;
};

// Writes bytes to a file, throwing std::runtime_error on failure.
void writeFile(const std::string& path, const std::vector<unsigned char>& bytes);
void writeFile(const std::string& path, const std::string& text);

}  // namespace mediagen
