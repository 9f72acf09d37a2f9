#pragma once
// The texture loader behind the Assets facade: the library description, and
// the library entries loaded and released by name. One instance per run (it
// lives in the runtime's context and goes with it); a second construction
// within a run throws "Library Class is Singleton.".
//
// Only one preparation runs at a time: a request made before the previous one
// has called back replaces its state (every scene makes one request when it
// is added and waits for the callback).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "assets/LibraryDescription.h"
#include "engine/IntervalTimer.h"
#include "engine/LoadQueue.h"
#include "engine/Texture.h"

namespace emberkin {

class AssetsLoader {
  public:
    AssetsLoader();  // throws std::logic_error on a second instance
    ~AssetsLoader();
    AssetsLoader(const AssetsLoader&) = delete;
    AssetsLoader& operator=(const AssetsLoader&) = delete;

    // The single instance of the run, created on first use.
    static AssetsLoader* getIntance();

    void initLibrary(const std::string& path, std::function<void()> callback);
    void prepareTextures(const std::vector<std::string>& names, std::function<void()> callback);
    // A loaded "image" entry's texture, or nullptr.
    ek::TexturePtr getTexture(const std::string& name) const;
    // A loaded "atlas" or "cache" entry, or nullptr.
    ek::TextureAtlasPtr getAtlas(const std::string& name) const;
    void disposeTextures(const std::vector<std::string>& names);
    // After the graphics device lost every texture: the loaded entries'
    // pictures are read and decoded again from their files, in the order they
    // were loaded, and put back into the same textures; `done` runs once the
    // last is back (at once when nothing is loaded). A loss during a restore
    // starts it over.
    void restoreTextures(std::function<void()> done);
    bool restoring() const { return _restoreQueue != nullptr; }

    // Told while a preparation waits for its files to be fetched (a browser
    // downloads a stage's pictures on first use): how many are in, and when
    // one could not be fetched, why, with the way to try again. Nothing is
    // made or called back meanwhile; a retry picks up where it stopped.
    struct FetchListener {
        std::function<void(std::size_t ready, std::size_t total)> progress;
        std::function<void(const std::string& error, std::function<void()> retry)> failed;
    };
    void setFetchListener(FetchListener listener) { _fetchListener = std::move(listener); }

    bool isLoaded(const std::string& name) const { return _textureDictionary.count(name) > 0; }
    bool libraryLoaded() const { return _xml.has_value(); }
    const std::string& texturePath() const { return _texturePath; }
    std::vector<std::string> loadedNames() const;
    // Bytes of GPU memory held by the loaded entries.
    std::size_t textureBytes() const;

  private:
    void onTexturesLoaded();
    void makeTexture(const std::string& name, int kind, std::vector<std::string>& made);
    void restoreTexture(const std::string& name, ek::LoadQueue::Kind kind);
    void startWhenFetched(std::vector<std::string> paths, unsigned preparation);

    std::optional<LibraryDescription> _xml;
    std::string _texturePath;
    std::map<std::string, std::variant<ek::TexturePtr, ek::TextureAtlasPtr>> _textureDictionary;
    std::vector<std::string> _textureName;
    std::vector<int> _textureCompressName;
    std::vector<std::string> _made;  // entries of the request made so far, in order
    int _loadCount = -1;
    std::function<void()> _callBack;
    std::unique_ptr<ek::LoadQueue> _queue;
    std::unique_ptr<ek::LoadQueue> _xmlQueue;
    std::unique_ptr<ek::IntervalTimer> _timer;
    std::vector<std::string> _loadOrder;  // the loaded entries, in the order they were made
    std::unique_ptr<ek::LoadQueue> _restoreQueue;
    std::function<void()> _restoreDone;
    FetchListener _fetchListener;
    unsigned _preparation = 0;  // counts the requests: a later one replaces an earlier
};

}  // namespace emberkin
