#pragma once
// CPU-side pixels of the collision atlases, kept after their textures are
// released, and single frames cut out of them on demand. What is filed
// belongs to the current runtime's context and goes with it.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "assets/AtlasDescription.h"
#include "engine/PixelImage.h"
#include "engine/PixelMask.h"

namespace emberkin {

class BitmapDataCacher {
  public:
    // Files an atlas picture (and its description, if any) under a name,
    // replacing what was filed before.
    static void cacheBitmap(const std::string& name, ek::PixelImage picture,
                            std::optional<AtlasDescription> description);
    static void cacheBitmapData(const std::string& name,
                                std::shared_ptr<const ek::PixelImage> pixels,
                                std::optional<AtlasDescription> description);
    // The pixels of the index-th frame (in document order) whose name begins
    // with the prefix, or nullptr.
    static std::shared_ptr<const ek::PixelImage> getBitmapData(const std::string& name,
                                                               const std::string& prefix,
                                                               int index = 0);
    static bool has(const std::string& name);
    // The covered-pixel mask of pixels handed out by getBitmapData (made on the
    // first call and kept as long as the pixels are held here), or nullptr for
    // pixels the cacher does not hold.
    static std::shared_ptr<const ek::PixelMask> maskOf(const ek::PixelImage* pixels);

    // The limit of the extraction cache (50), settable for the run.
    static int& CACHE_MAX_SIZE();
    // Extractions made since the run started.
    static int extractionsCount();

  private:
    struct Store;
    static Store& store();
};

}  // namespace emberkin
