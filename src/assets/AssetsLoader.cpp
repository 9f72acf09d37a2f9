/*
 * Reads the library description, then loads, restores and releases its entries by name. A request
 * passes through several steps: prepareTextures queues the files, startWhenFetched waits for the
 * file service and starts the queue, makeTexture turns each loaded picture into a texture or atlas
 * in _textureDictionary, and onTexturesLoaded calls back after a short pause. _preparation numbers
 * the requests, so that late answers to a replaced one are dropped. _loadOrder records what
 * restoreTextures has to read again after the device lost its textures.
 */
#include "assets/AssetsLoader.h"

#include <stdexcept>

#include "assets/AtlasDescription.h"
#include "assets/BitmapDataCacher.h"
#include "assets/MissingAsset.h"
#include "engine/Runtime.h"

namespace emberkin {

namespace {
// The loader's place in the game's context: the one instance of the run,
// whoever made it, and the one getIntance() made.
struct LoaderSlot {
    // Does not own the loader. It is set by the constructor, so a loader made directly is found
    // here too, while owned stays empty.
    AssetsLoader* instance = nullptr;
    std::unique_ptr<AssetsLoader> owned;
};
LoaderSlot& slot() {
    return ek::rt().context().get<LoaderSlot>();
}
constexpr double kPauseAfterTexturesMs = 100;
}  // namespace

AssetsLoader::AssetsLoader() {
    LoaderSlot& s = slot();
    if (s.instance) throw std::logic_error("Library Class is Singleton.");
    s.instance = this;
}

AssetsLoader::~AssetsLoader() {
    for (auto& [name, v] : _textureDictionary) {
        // An entry holds either a texture or an atlas, and get_if gives null for the kind it does
        // not hold, so at most one of the two branches acts.
        if (auto* t = std::get_if<ek::TexturePtr>(&v); t && *t && (*t)->root())
            (*t)->root()->dispose();
        if (auto* a = std::get_if<ek::TextureAtlasPtr>(&v); a && *a) (*a)->dispose();
    }
    // While the context goes, its slot is already off the list.
    if (ek::Runtime::hasCurrent())
        if (auto* s = ek::rt().context().find<LoaderSlot>(); s && s->instance == this)
            s->instance = nullptr;
}

AssetsLoader* AssetsLoader::getIntance() {
    LoaderSlot& s = slot();
    // The constructor enters itself in the slot, so instance is already set when make_unique
    // returns.
    if (!s.instance) s.owned = std::make_unique<AssetsLoader>();
    return s.instance;
}

void AssetsLoader::initLibrary(const std::string& path, std::function<void()> callback) {
    // prepareTextures uses the same member, so the library must have been read before the first
    // request is made.
    _callBack = std::move(callback);
    _xmlQueue = std::make_unique<ek::LoadQueue>("xmlQueue");
    _xmlQueue->add(ek::LoadQueue::Kind::Xml, "xmlDoc", path);
    _xmlQueue->start([this, path] {
        const std::string* text = _xmlQueue ? _xmlQueue->xml("xmlDoc") : nullptr;
        // Start-up goes no further without its library: say why, whatever the build.
        if (!text) {
            const auto& errors = _xmlQueue ? _xmlQueue->errors() : std::vector<std::string>{};
            reportFatalMedia("the library description " +
                             (errors.empty() ? "\"" + path + "\" could not be read" : errors[0]));
            return;
        }
        auto parsed = LibraryDescription::parse(*text, path, 1);
        if (!parsed) {
            reportFatalMedia("the library description " + parsed.error());
            return;
        }
        _xml = std::move(parsed.value());
        _texturePath = _xml->texturePath();
        _xmlQueue.reset();
        // Moved out and cleared before the call, because the callback may make a request that
        // stores its own callback here.
        auto cb = std::move(_callBack);
        _callBack = nullptr;
        if (cb) cb();
    });
}

void AssetsLoader::prepareTextures(const std::vector<std::string>& names,
                                   std::function<void()> callback) {
    // Starts at -1 and grows by one for each entry queued: two new entries leave it at 1, and -1
    // afterwards means there is nothing to load.
    _loadCount = -1;
    // This list and _textureCompressName run in parallel: the flag at an index belongs to the name
    // at the same index, so both are cleared and filled together.
    _textureName.clear();
    _textureCompressName.clear();
    _callBack = std::move(callback);
    _queue = std::make_unique<ek::LoadQueue>("textureQueue");
    // A pause still running for the previous request would otherwise release the new queue and run
    // the new callback too early.
    _timer.reset();
    // The fetch callbacks carry this number and do nothing once a later request has raised
    // _preparation.
    const unsigned preparation = ++_preparation;
    std::vector<std::string> paths;
    for (const std::string& name : names) {
        if (isLoaded(name)) continue;
        // A name given twice is queued once, which keeps one load and one flag for each name.
        if (std::find(_textureName.begin(), _textureName.end(), name) != _textureName.end())
            continue;
        const LibraryEntry* entry = _xml ? _xml->find(name) : nullptr;
        if (!entry) {
            // An unknown name is reported and left out; the rest of the request goes on.
            reportMissingMedia("library entry \"" + name + "\"");
            continue;
        }
        std::string folder = _texturePath + "/";
        if (entry->isCompressed()) {
            // 1 marks a compressed entry, whose file is read as raw bytes, and 0 a picture to be
            // decoded. makeTexture receives the flag as its kind.
            _textureCompressName.push_back(1);
            _queue->add(ek::LoadQueue::Kind::Raw, name, folder + entry->src);
        } else {
            _textureCompressName.push_back(0);
            // A collision atlas's pixels are cut up for the pixel cache, so
            // they are decoded into pixels of their own; the rest go straight
            // into their textures where the renderer allows.
            _queue->add(entry->type == LibraryEntryType::Cache ? ek::LoadQueue::Kind::Image
                                                               : ek::LoadQueue::Kind::Texture,
                        name, folder + entry->src);
        }
        paths.push_back(folder + entry->src);
        if (entry->isAtlas()) {
            // The description is queued under the entry's name with XML added, so Foo has its
            // picture as Foo and its description as FooXML. makeTexture looks it up by the same
            // rule.
            _queue->add(ek::LoadQueue::Kind::Xml, name + "XML", folder + entry->xml);
            paths.push_back(folder + entry->xml);
        }
        ++_loadCount;
        _textureName.push_back(name);
    }
    // Every name was loaded already or unknown: the callback runs at once, before this method
    // returns and without the pause that follows a real load.
    if (_loadCount == -1) {
        _queue.reset();
        auto cb = std::move(_callBack);
        _callBack = nullptr;
        if (cb) cb();
        return;
    }
    // Each picture becomes a texture as soon as it and those before it are
    // decoded, while the workers go on with the rest.
    _made.clear();
    _queue->setOnEachLoaded([this](const std::string& loadName, ek::LoadQueue::Kind kind) {
        // A description makes no texture by itself; makeTexture reads it together with its
        // picture.
        if (kind == ek::LoadQueue::Kind::Xml) return;
        for (std::size_t i = 0; i < _textureName.size(); ++i)
            if (_textureName[i] == loadName) makeTexture(loadName, _textureCompressName[i], _made);
    });
    startWhenFetched(std::move(paths), preparation);
}

// Starts the queue once the files are in. After a failed fetch the listener gets a function that
// calls this again with the same paths and number, so a retry still belongs to its own request.
void AssetsLoader::startWhenFetched(std::vector<std::string> paths, unsigned preparation) {
    auto start = [this, preparation] {
        // Checked again here because the fetch may end long after the call, when another request
        // has taken over or the queue is gone.
        if (preparation != _preparation || !_queue) return;
        _queue->start([this] { onTexturesLoaded(); });
    };
    // Without a file service there is nothing to wait for, and the queue reads the files directly.
    auto* files = ek::rt().services.files;
    if (!files) {
        start();
        return;
    }
    auto progress = [this, preparation](std::size_t ready, std::size_t total) {
        if (preparation == _preparation && _fetchListener.progress)
            _fetchListener.progress(ready, total);
    };
    // The paths are captured by value, since a retry may need them after this call has returned.
    files->fetch(paths, progress, [this, preparation, paths, start](const std::string& error) {
        if (preparation != _preparation) return;
        if (error.empty()) {
            start();
            return;
        }
        auto& rt = ek::rt();
        if (rt.trace().enabled()) rt.trace().emit("fetch", {{"error", error}});
        if (!_fetchListener.failed) {
            // Nobody to ask: the queue reports what is missing.
            start();
            return;
        }
        // The queue stays filled but not started, and the request's callback waits, until the
        // listener calls the retry.
        _fetchListener.failed(error,
                              [this, paths, preparation] { startWhenFetched(paths, preparation); });
    });
}

namespace {
// Why the queue could not load `file`: its own message names the file and the
// cause (missing, a link out of the media folder, not a regular file, ...).
std::string loadError(const ek::LoadQueue* queue, const std::string& loadName,
                      const std::string& file) {
    if (const std::string* e = queue ? queue->error(loadName) : nullptr) return *e;
    return file + ": could not be loaded";
}
}  // namespace

// Turns one loaded picture into a dictionary entry. On a failure the entry is reported and not
// added, so isLoaded stays false and a later request tries it again.
void AssetsLoader::makeTexture(const std::string& name, int kind, std::vector<std::string>& made) {
    const LibraryEntry* entry = _xml->find(name);
    auto* gfx = ek::rt().services.graphics;
    if (!entry || !gfx) return;
    std::string file = _texturePath + "/" + entry->src;
    std::shared_ptr<ek::TextureData> data;
    // Stays null for compressed entries and for textures taken ready from the queue; the pixel
    // cache at the end is filled only when it is set.
    const ek::PixelImage* pixels = nullptr;
    if (kind == 1) {
        const ek::Bytes* bytes = _queue->bytes(name);
        std::string err;
        if (bytes) data = gfx->createCompressedTexture(*bytes, &err);
        if (!data) {
            reportMissingMedia(err.empty() ? loadError(_queue.get(), name, file)
                                           : file + ": " + err);
            return;
        }
    } else if (!(data = _queue->takeTexture(name))) {
        // Not decoded straight into its texture: the pixels are here.
        pixels = _queue->image(name);
        if (!pixels) {
            reportMissingMedia(loadError(_queue.get(), name, file));
            return;
        }
        // The loader has no use for the pixels after the upload, but a
        // collision atlas's are cut up for the pixel cache below.
        if (entry->type == LibraryEntryType::Cache)
            data = gfx->createTexture(*pixels);
        else
            data = gfx->adoptTexture(std::move(*_queue->takeImage(name)));
        if (!data) {
            reportMissingMedia(file + ": could not make a texture");
            return;
        }
    }
    auto texture = ek::Texture::whole(data, name);
    if (entry->isAtlas()) {
        const std::string* xmlText = _queue->xml(name + "XML");
        if (!xmlText) {
            // The texture was made before the description was looked at, so it has to be given
            // back when the atlas cannot be built.
            data->dispose();
            reportMissingMedia(
                loadError(_queue.get(), name + "XML", _texturePath + "/" + entry->xml));
            return;
        }
        auto desc = AtlasDescription::parse(*xmlText, _texturePath + "/" + entry->xml,
                                            data->width(), data->height());
        if (!desc) {
            data->dispose();
            reportMissingMedia(desc.error());
            return;
        }
        auto atlas = std::make_shared<ek::TextureAtlas>(texture, desc->subTextures());
        atlas->setSource(_texturePath + "/" + entry->xml);
        _textureDictionary[name] = atlas;
        if (entry->type == LibraryEntryType::Cache && pixels)
            BitmapDataCacher::cacheBitmap(name, *pixels, desc.value());
    } else {
        _textureDictionary[name] = texture;
    }
    // Taken out before it is appended, so a name stands in the order once, at its latest place.
    std::erase(_loadOrder, name);
    _loadOrder.push_back(name);
    made.push_back(name);
}

void AssetsLoader::restoreTextures(std::function<void()> done) {
    if (_restoreQueue) _restoreQueue->release();
    _restoreQueue = std::make_unique<ek::LoadQueue>("restoreQueue");
    // Replaces the callback of a restore still under way, so only the latest one is kept.
    _restoreDone = std::move(done);
    // Only pictures are read again. The atlases still hold their subtextures, so their
    // descriptions are not needed.
    for (const std::string& name : _loadOrder) {
        const LibraryEntry* entry = _xml ? _xml->find(name) : nullptr;
        if (!entry) continue;
        // Pictures are decoded to plain pixels, not to new textures, because they have to go back
        // into the roots already in use.
        _restoreQueue->add(
            entry->isCompressed() ? ek::LoadQueue::Kind::Raw : ek::LoadQueue::Kind::Image, name,
            _texturePath + "/" + entry->src);
    }
    auto finish = [this] {
        if (_restoreQueue) _restoreQueue->release();
        // Reset before the callback runs, so restoring() already answers false inside it.
        _restoreQueue.reset();
        auto& rt = ek::rt();
        if (rt.trace().enabled())
            rt.trace().emit("textures", {{"op", std::string("restore")}, {"names", _loadOrder}});
        auto cb = std::move(_restoreDone);
        _restoreDone = nullptr;
        if (cb) cb();
    };
    if (_restoreQueue->size() == 0) {
        finish();
        return;
    }
    _restoreQueue->setOnEachLoaded([this](const std::string& loadName, ek::LoadQueue::Kind kind) {
        restoreTexture(loadName, kind);
    });
    _restoreQueue->start(finish);
}

void AssetsLoader::restoreTexture(const std::string& name, ek::LoadQueue::Kind kind) {
    // Released while the others were coming back: nothing to restore.
    auto it = _textureDictionary.find(name);
    const LibraryEntry* entry = _xml ? _xml->find(name) : nullptr;
    auto* gfx = ek::rt().services.graphics;
    if (it == _textureDictionary.end() || !entry || !gfx) return;
    // The root to refill comes from the texture or from the atlas's texture, whichever the entry
    // holds. A null root means there is nothing to refill.
    ek::TextureData* root = nullptr;
    if (auto* t = std::get_if<ek::TexturePtr>(&it->second); t && *t) root = (*t)->root().get();
    if (auto* a = std::get_if<ek::TextureAtlasPtr>(&it->second); a && *a && (*a)->texture())
        root = (*a)->texture()->root().get();
    if (!root) return;
    const std::string file = _texturePath + "/" + entry->src;
    std::string err;
    bool restored = false;
    if (kind == ek::LoadQueue::Kind::Raw) {
        const ek::Bytes* bytes = _restoreQueue->bytes(name);
        restored = bytes && gfx->restoreCompressedTexture(*root, *bytes, &err);
    } else if (ek::PixelImage* pixels = _restoreQueue->takeImage(name)) {
        // Freed as soon as the device has them.
        ek::PixelImage image(std::move(*pixels));
        restored = gfx->restoreTexture(*root, image);
        if (!restored) err = "does not fit its texture any more";
    }
    if (restored) return;
    // The queue's own error comes first, since it says why the file did not load; then the
    // device's reason, then the general text.
    const std::string* loadErr = _restoreQueue->error(name);
    reportMissingMedia(loadErr ? *loadErr
                               : file + ": " + (err.empty() ? "could not be restored" : err));
}

// Runs when the queue is done, whether or not every entry succeeded. The request's callback
// follows in either case, and a failed entry shows up as nullptr from getTexture or getAtlas.
void AssetsLoader::onTexturesLoaded() {
    if (!_queue || !_xml) return;
    auto& rt = ek::rt();
    if (rt.trace().enabled() && !_made.empty())
        rt.trace().emit("textures", {{"op", std::string("load")}, {"names", _made}});
    _timer = std::make_unique<ek::IntervalTimer>(kPauseAfterTexturesMs, 1);
    _timer->onComplete = [this] {
        // Released before the callback, which may start a request with a queue of its own.
        if (_queue) _queue->release();
        _queue.reset();
        auto cb = std::move(_callBack);
        _callBack = nullptr;
        // The timer must not be destroyed from inside its own handler; it is
        // replaced on the next request.
        if (cb) cb();
    };
    _timer->start();
}

// The kind must match as well as the name: asking here for a loaded atlas reports missing media
// and gives nullptr, and getAtlas does the same for a plain texture.
ek::TexturePtr AssetsLoader::getTexture(const std::string& name) const {
    auto it = _textureDictionary.find(name);
    if (it != _textureDictionary.end())
        if (auto* t = std::get_if<ek::TexturePtr>(&it->second)) return *t;
    reportMissingMedia("texture \"" + name + "\"");
    return nullptr;
}

ek::TextureAtlasPtr AssetsLoader::getAtlas(const std::string& name) const {
    auto it = _textureDictionary.find(name);
    if (it != _textureDictionary.end())
        if (auto* a = std::get_if<ek::TextureAtlasPtr>(&it->second)) return *a;
    reportMissingMedia("atlas \"" + name + "\"");
    return nullptr;
}

// Releases the GPU data at once, even if a screen still holds the texture, so callers must have
// stopped drawing with it. Names that are not loaded are passed over.
void AssetsLoader::disposeTextures(const std::vector<std::string>& names) {
    std::vector<std::string> released;
    for (const std::string& name : names) {
        auto it = _textureDictionary.find(name);
        if (it == _textureDictionary.end()) continue;
        if (auto* t = std::get_if<ek::TexturePtr>(&it->second); t && *t && (*t)->root())
            (*t)->root()->dispose();
        if (auto* a = std::get_if<ek::TextureAtlasPtr>(&it->second); a && *a) (*a)->dispose();
        _textureDictionary.erase(it);
        // Leaving the name in would make the next restore read a file for an entry that is gone.
        std::erase(_loadOrder, name);
        released.push_back(name);
    }
    auto& rt = ek::rt();
    if (rt.trace().enabled() && !released.empty())
        rt.trace().emit("textures", {{"op", std::string("dispose")}, {"names", released}});
}

// The names come sorted, as the map keeps them, not in the order they were loaded.
std::vector<std::string> AssetsLoader::loadedNames() const {
    std::vector<std::string> out;
    for (auto& [n, v] : _textureDictionary) out.push_back(n);
    return out;
}

std::size_t AssetsLoader::textureBytes() const {
    std::size_t total = 0;
    for (auto& [n, v] : _textureDictionary) {
        if (auto* t = std::get_if<ek::TexturePtr>(&v); t && *t && (*t)->root())
            total += (*t)->root()->byteSize();
        // An atlas counts once, by its root, however many subtextures are cut from it.
        if (auto* a = std::get_if<ek::TextureAtlasPtr>(&v); a && *a && (*a)->texture())
            total += (*a)->texture()->root()->byteSize();
    }
    return total;
}

}  // namespace emberkin
