/*
 * Keeps atlas pictures in memory by name and cuts single frames out of them, caching each cut for
 * the next request. A picture has to be filed first; a request then finds its frame by prefix and
 * index, and returns the cached cut or makes one and scales it to design points. Masks for hit
 * tests are built on demand, only for pixels still held here. All of this lives in one store in
 * the runtime's context, and code that drops pixels from it must drop their mask as well.
 */
#include "assets/BitmapDataCacher.h"

#include <algorithm>
#include <cmath>

#include "assets/Assets.h"
#include "engine/Runtime.h"

namespace emberkin {

// The cacher's part of the game's context.
struct BitmapDataCacher::Store {
    struct Filed {
        std::shared_ptr<const ek::PixelImage> pixels;
        std::optional<AtlasDescription> description;
    };
    int CACHE_MAX_SIZE = 50;
    int _extractionsCacheSize = 0;  // never reset within a run
    std::map<std::string, Filed> bitmapDatasCache;
    std::map<std::string, std::shared_ptr<const ek::PixelImage>> extractionsCache;
    // Masks of the pixels held above, by their address: an entry goes when its
    // pixels leave the caches, so that an address is never taken for another's.
    std::map<const ek::PixelImage*, std::shared_ptr<const ek::PixelMask>> masks;

    bool holds(const ek::PixelImage* pixels) const {
        for (const auto& [key, held] : extractionsCache)
            if (held.get() == pixels) return true;
        for (const auto& [key, filed] : bitmapDatasCache)
            if (filed.pixels.get() == pixels) return true;
        return false;
    }
    void forget(const ek::PixelImage* pixels) { masks.erase(pixels); }
};

BitmapDataCacher::Store& BitmapDataCacher::store() {
    return ek::rt().context().get<Store>();
}

int& BitmapDataCacher::CACHE_MAX_SIZE() {
    return store().CACHE_MAX_SIZE;
}

void BitmapDataCacher::cacheBitmap(const std::string& name, ek::PixelImage picture,
                                   std::optional<AtlasDescription> description) {
    cacheBitmapData(name, std::make_shared<const ek::PixelImage>(std::move(picture)),
                    std::move(description));
}

void BitmapDataCacher::cacheBitmapData(const std::string& name,
                                       std::shared_ptr<const ek::PixelImage> pixels,
                                       std::optional<AtlasDescription> description) {
    Store& st = store();
    // The mask is keyed by the old picture's address, so it goes before that picture can be freed.
    if (auto old = st.bitmapDatasCache.find(name); old != st.bitmapDatasCache.end())
        st.forget(old->second.pixels.get());
    // Nothing to cut frames from: keep no entry rather than one that crashes later.
    if (!pixels) {
        st.bitmapDatasCache.erase(name);
        return;
    }
    st.bitmapDatasCache[name] = Store::Filed{std::move(pixels), std::move(description)};
}

bool BitmapDataCacher::has(const std::string& name) {
    return store().bitmapDatasCache.count(name) > 0;
}

int BitmapDataCacher::extractionsCount() {
    return store()._extractionsCacheSize;
}

std::shared_ptr<const ek::PixelMask> BitmapDataCacher::maskOf(const ek::PixelImage* pixels) {
    // The runtime is checked first because the store is reached through it.
    if (!pixels || !ek::Runtime::hasCurrent()) return nullptr;
    Store& st = store();
    if (auto it = st.masks.find(pixels); it != st.masks.end()) return it->second;
    // Pixels held elsewhere get no entry, since nothing here would remove it once they are freed
    // and their address is used again.
    if (!st.holds(pixels)) return nullptr;
    auto mask = std::make_shared<const ek::PixelMask>(*pixels);
    st.masks[pixels] = mask;
    return mask;
}

std::shared_ptr<const ek::PixelImage> BitmapDataCacher::getBitmapData(const std::string& name,
                                                                      const std::string& prefix,
                                                                      int index) {
    Store& st = store();
    auto it = st.bitmapDatasCache.find(name);
    if (it == st.bitmapDatasCache.end() || index < 0) return nullptr;
    const Store::Filed& filed = it->second;
    // Without a description the whole picture is the answer, whatever the prefix and index.
    if (!filed.description) return filed.pixels;
    int count = 0;
    for (const AtlasFrame& f : filed.description->frames()) {
        if (f.name.compare(0, prefix.size(), prefix) != 0) continue;
        if (count++ != index) continue;
        // Built from the frame's full name, so different prefixes and indexes that reach the same
        // frame share one cut.
        std::string key = name + "__" + f.name;
        auto& cache = st.extractionsCache;
        if (auto hit = cache.find(key); hit != cache.end()) return hit->second;
        // The counter is the number of cuts made, not the size of the map: with the limit at 50,
        // the 52nd cut is the first to empty it, and later cuts empty it again. Masks go first,
        // while the map still gives the addresses. Cuts that callers hold stay alive through their
        // shared pointers.
        if (st._extractionsCacheSize > st.CACHE_MAX_SIZE) {
            for (const auto& [old, held] : cache) st.forget(held.get());
            cache.clear();
        }
        ek::PixelImage frame(f.width, f.height, 0);
        ++st._extractionsCacheSize;
        frame.copyPixels(*filed.pixels,
                         ek::Rect{float(f.x), float(f.y), float(f.width), float(f.height)}, 0, 0);
        // The atlas pixels are at the loader's scale; frames are handed out in
        // design points.
        const float scale = Assets::contentScaleFactor();
        // At scale 2 a frame 15 pixels wide becomes lround(7.5) = 8, and the draw scales by 8/15
        // rather than 1/2 so that the frame fills the rounded size. Neither side drops below 1.
        if (scale > 0 && scale != 1 && std::isfinite(scale) && f.width > 0 && f.height > 0) {
            const int w = std::max(1, int(std::lround(f.width / scale)));
            const int h = std::max(1, int(std::lround(f.height / scale)));
            ek::PixelImage scaled(w, h, 0);
            scaled.draw(frame,
                        ek::Matrix::scaling(float(w) / float(f.width), float(h) / float(f.height)));
            frame = std::move(scaled);
        }
        auto held = std::make_shared<const ek::PixelImage>(std::move(frame));
        cache[key] = held;
        return held;
    }
    return nullptr;
}

}  // namespace emberkin
