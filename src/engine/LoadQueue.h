#pragma once
// A named queue of file loads (XML text, pictures decoded to pixels, raw
// bytes). start() reads and decodes everything, then reports completion on the
// next frame, like an asynchronous loader would, so callers never see their
// callback run inside start(). A load that fails is left out and its error
// kept; the queue still completes.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/PixelImage.h"
#include "engine/Services.h"
#include "engine/Tween.h"

namespace ek {

class LoadQueue {
  public:
    enum class Kind { Xml, Image, Bytes };
    explicit LoadQueue(std::string name) : name_(std::move(name)) {}
    ~LoadQueue();

    const std::string& name() const { return name_; }
    void add(Kind kind, const std::string& loadName, const std::string& path);
    std::size_t size() const { return items_.size(); }
    // Loads everything; onComplete runs on the next frame (unless released first).
    void start(std::function<void()> onComplete);
    bool finished() const { return finished_; }

    const std::string* xml(const std::string& loadName) const;
    const PixelImage* image(const std::string& loadName) const;
    PixelImage* takeImage(const std::string& loadName);
    const ek::Bytes* bytes(const std::string& loadName) const;
    const std::vector<std::string>& errors() const { return errors_; }
    // Frees everything loaded and cancels a pending completion.
    void release();

  private:
    struct Item {
        Kind kind;
        std::string loadName, path;
        std::optional<std::string> text;
        std::optional<PixelImage> image;
        std::optional<ek::Bytes> data;
    };
    std::string name_;
    std::vector<Item> items_;
    std::vector<std::string> errors_;
    bool finished_ = false;
    TweenPtr pending_;
};

}  // namespace ek
