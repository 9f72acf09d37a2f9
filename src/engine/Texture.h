#pragma once
// Textures are handles: the backend creates the pixels on the GPU (TextureData)
// and the engine only knows sizes and regions. A Texture is a region of a root
// texture (a whole picture, or a frame of an atlas). A frame whose transparent
// margins were cropped away keeps the size it was drawn at: its region holds
// only the pixels that were kept, and frame() says where they sit in it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace ek {

class TextureData {
  public:
    TextureData(int width, int height) : width_(width), height_(height) {}
    virtual ~TextureData() = default;
    int width() const { return width_; }
    int height() const { return height_; }
    // Releases the GPU memory; drawing a released texture draws nothing.
    virtual void dispose() { disposed_ = true; }
    bool disposed() const { return disposed_; }
    // Bytes held on the GPU, for memory figures.
    virtual std::size_t byteSize() const { return std::size_t(width_) * height_ * 4; }

  private:
    int width_, height_;
    bool disposed_ = false;
};

class Texture {
  public:
    Texture(std::shared_ptr<TextureData> root, Rect region, std::string name = {})
        : root_(std::move(root)),
          region_(region),
          frame_{0, 0, region.width, region.height},
          name_(std::move(name)) {}
    // A cropped frame: the region's pixels sit at (frame.x, frame.y) inside a
    // frame of frame.width x frame.height points.
    Texture(std::shared_ptr<TextureData> root, Rect region, Rect frame, std::string name)
        : root_(std::move(root)), region_(region), frame_(frame), name_(std::move(name)) {}
    static std::shared_ptr<Texture> whole(std::shared_ptr<TextureData> root, std::string name = {});

    // The frame's size, margins included: what images, hit tests and pivots see.
    float width() const { return frame_.width; }
    float height() const { return frame_.height; }
    // The pixels of the root texture that are drawn.
    const Rect& region() const { return region_; }
    const Rect& frame() const { return frame_; }
    bool cropped() const {
        return frame_.x != 0 || frame_.y != 0 || frame_.width != region_.width ||
               frame_.height != region_.height;
    }
    const std::shared_ptr<TextureData>& root() const { return root_; }
    const std::string& name() const { return name_; }

  private:
    std::shared_ptr<TextureData> root_;
    Rect region_;
    Rect frame_;
    std::string name_;
};

using TexturePtr = std::shared_ptr<Texture>;

struct SubTexture {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    // A cropped frame: where its pixels sit inside the frame as drawn, and
    // that frame's size; a frameWidth of 0 means the frame was not cropped.
    int offsetX = 0, offsetY = 0, frameWidth = 0, frameHeight = 0;
};

class TextureAtlas {
  public:
    TextureAtlas(TexturePtr texture, std::vector<SubTexture> frames);

    // The frame of that name, or nullptr (reported through the missing-asset hook).
    TexturePtr getTexture(const std::string& name) const;
    // All frames whose names begin with the prefix, in name order.
    std::vector<TexturePtr> getTextures(const std::string& prefix) const;
    std::vector<std::string> getNames(const std::string& prefix = {}) const;
    const TexturePtr& texture() const { return texture_; }
    void dispose();
    // The file its frames come from, named when a frame is missing.
    void setSource(std::string file) { source_ = std::move(file); }

  private:
    std::string where() const { return source_.empty() ? "" : " in " + source_; }

    TexturePtr texture_;
    std::string source_;
    std::vector<std::pair<std::string, TexturePtr>> frames_;  // sorted by name
};

using TextureAtlasPtr = std::shared_ptr<TextureAtlas>;

// Called with a description of a texture, frame or entry that was asked for but
// does not exist. The default does nothing; test builds install one that aborts.
// The handler belongs to the current run (its context): a new runtime starts
// without one, and without a runtime there is nothing to install it in.
void setMissingAssetHandler(std::function<void(const std::string&)> handler);
void reportMissingAsset(const std::string& what);

}  // namespace ek
