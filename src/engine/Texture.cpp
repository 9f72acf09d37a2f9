/*
 * Cuts a root texture into named frames and looks them up by name or prefix. The atlas builds its
 * frames once, sorted, and both texture lookups rely on that order; what they fail to find goes to
 * the handler held in the current run's context.
 */
#include "engine/Texture.h"

#include <algorithm>

#include "engine/Runtime.h"

namespace ek {

namespace {
// The run's handler, kept in its context: it goes with the run.
struct MissingAssetHandler {
    std::function<void(const std::string&)> report;
};
}  // namespace

void setMissingAssetHandler(std::function<void(const std::string&)> handler) {
    if (!Runtime::hasCurrent()) return;
    rt().context().get<MissingAssetHandler>().report = std::move(handler);
}

void reportMissingAsset(const std::string& what) {
    if (!Runtime::hasCurrent()) return;
    // A run without a handler, or with an empty one, ignores the report.
    if (auto* h = rt().context().find<MissingAssetHandler>(); h && h->report) h->report(what);
}

std::shared_ptr<Texture> Texture::whole(std::shared_ptr<TextureData> root, std::string name) {
    Rect r{0, 0, float(root ? root->width() : 0), float(root ? root->height() : 0)};
    return std::make_shared<Texture>(std::move(root), r, std::move(name));
}

TextureAtlas::TextureAtlas(TexturePtr texture, std::vector<SubTexture> frames)
    : texture_(std::move(texture)) {
    for (auto& f : frames) {
        // Frame positions count from the atlas's own region: with the atlas at (100, 50) in its
        // root, a frame at (10, 20) lands at (110, 70).
        Rect r{texture_->region().x + f.x, texture_->region().y + f.y, float(f.width),
               float(f.height)};
        Rect frame{0, 0, float(f.width), float(f.height)};
        if (f.frameWidth > 0 && f.frameHeight > 0)
            frame =
                Rect{float(f.offsetX), float(f.offsetY), float(f.frameWidth), float(f.frameHeight)};
        frames_.emplace_back(f.name, std::make_shared<Texture>(texture_->root(), r, frame, f.name));
    }
    // The binary searches need this order. Being stable, it leaves frames of equal name as they
    // were given, and getTexture returns the first.
    std::stable_sort(frames_.begin(), frames_.end(),
                     [](auto& a, auto& b) { return a.first < b.first; });
}

TexturePtr TextureAtlas::getTexture(const std::string& name) const {
    auto it = std::lower_bound(frames_.begin(), frames_.end(), name,
                               [](auto& p, const std::string& n) { return p.first < n; });
    if (it != frames_.end() && it->first == name) return it->second;
    reportMissingAsset("atlas frame \"" + name + "\"" + where());
    return nullptr;
}

std::vector<TexturePtr> TextureAtlas::getTextures(const std::string& prefix) const {
    std::vector<TexturePtr> out;
    auto it = std::lower_bound(frames_.begin(), frames_.end(), prefix,
                               [](auto& p, const std::string& n) { return p.first < n; });
    // Names sharing a prefix are neighbours once sorted, so the first mismatch ends the run. The
    // order is by character, not by number: "walk_10" comes before "walk_2".
    for (; it != frames_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
        out.push_back(it->second);
    if (out.empty()) reportMissingAsset("atlas frames with prefix \"" + prefix + "\"" + where());
    return out;
}

// Unlike getTextures, finding nothing here is not reported.
std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto& [n, t] : frames_)
        if (n.compare(0, prefix.size(), prefix) == 0) out.push_back(n);
    return out;
}

// Releases the root itself, so every texture cut from it is affected, also outside this atlas.
void TextureAtlas::dispose() {
    if (texture_ && texture_->root()) texture_->root()->dispose();
}

}  // namespace ek
