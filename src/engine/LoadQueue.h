#pragma once
// A named queue of file loads (XML text, pictures decoded to pixels, raw
// bytes). start() reads every file and hands the pictures to the runtime's
// worker pool (or decodes them itself without one); completion is reported on
// a later frame, like an asynchronous loader would, so callers never see their
// callback run inside start(). A load that fails is left out and its error
// kept, in the order of the loads; the queue still completes.
//
// In a window the frames go on while the workers decode, and completion comes
// on the first frame that finds every picture decoded. On virtual time (tests,
// the headless driver) start() waits for the workers, so completion comes on
// the next frame whatever the threads do, exactly as when start() decodes
// everything itself.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/PixelImage.h"
#include "engine/Services.h"
#include "engine/Tween.h"
#include "engine/WorkerPool.h"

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

    // One picture on its way from file bytes to pixels, shared by the queue
    // and the worker decoding it (which may outlive the queue).
    struct Decoding {
        ek::Bytes data;
        std::string path;
        GraphicsService* graphics = nullptr;
        std::optional<PixelImage> image;
        std::string error;
        void run();
    };

  private:
    struct Item {
        Kind kind;
        std::string loadName, path;
        std::optional<std::string> text;
        std::optional<PixelImage> image;
        std::optional<ek::Bytes> data;
        std::optional<std::string> error;
        std::shared_ptr<Decoding> decoding;
        WorkerPool::TicketPtr ticket;
    };
    // Takes the decoded pictures in once all are there (waiting for them if
    // `wait`); false while a worker is still busy.
    bool collect(bool wait);
    void poll();
    std::string name_;
    std::vector<Item> items_;
    std::vector<std::string> errors_;
    bool finished_ = false;
    std::function<void()> onComplete_;
    TweenPtr pending_;
};

}  // namespace ek
