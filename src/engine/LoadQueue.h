#pragma once
// A named queue of file loads (XML text, pictures decoded to pixels, raw
// bytes). start() reads every file and hands the pictures to the runtime's
// worker pool; without one, a window's frames decode them one at a time as
// their turn to be handed on comes (below), and on virtual time start()
// decodes them itself. Completion is reported on
// a later frame, like an asynchronous loader would, so callers never see their
// callback run inside start(). A load that fails is left out and its error
// kept, in the order of the loads; the queue still completes.
//
// Each load can be handed on (a picture made into a texture) as soon as it and
// every load before it are done, in the order of the loads, while the workers
// go on with the rest; completion comes after the last one was handed on.
//
// Without workers in a window, a host with a decoder of its own (a browser)
// decodes the pictures while the frames go on, as workers would; a picture it
// cannot decode is decoded on the game thread when its turn comes.
//
// In a window the frames go on while the workers decode; the loads are handed
// on over as many frames as it takes to keep each frame short, and completion
// comes on the frame that hands on the last one. On virtual time (tests, the
// headless driver) start() waits for the workers and hands everything on
// itself, so completion comes on the next frame whatever the threads do,
// exactly as when start() decodes everything itself.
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
    // Texture: a picture decoded straight into the texture made for it,
    // where the graphics service can (takeTexture), else into pixels as Image.
    enum class Kind { Xml, Image, Raw, Texture };
    explicit LoadQueue(std::string name) : name_(std::move(name)) {}
    ~LoadQueue();

    const std::string& name() const { return name_; }
    void add(Kind kind, const std::string& loadName, const std::string& path);
    std::size_t size() const { return items_.size(); }
    // Called on the game thread for each load, in the order of the loads, once
    // it and every load before it are done (failed ones too: see errors()).
    // Set it before start(); it may release or destroy the queue.
    void setOnEachLoaded(std::function<void(const std::string& loadName, Kind kind)> f) {
        onEachLoaded_ = std::move(f);
    }
    // Loads everything; onComplete runs on the next frame (unless released first).
    void start(std::function<void()> onComplete);
    bool finished() const { return finished_; }

    const std::string* xml(const std::string& loadName) const;
    const PixelImage* image(const std::string& loadName) const;
    PixelImage* takeImage(const std::string& loadName);
    // The texture a Texture load was decoded into, handed over once.
    std::shared_ptr<TextureData> takeTexture(const std::string& loadName);
    const ek::Bytes* bytes(const std::string& loadName) const;
    // Why a load failed (once it is in), or nullptr.
    const std::string* error(const std::string& loadName) const;
    // Why loads failed, in the order of the loads, as far as they are in.
    const std::vector<std::string>& errors() const { return errors_; }
    // Frees everything loaded and cancels a pending completion.
    void release();

    // One picture on its way from file bytes to pixels, shared by the queue
    // and the worker decoding it (which may outlive the queue).
    struct Decoding {
        ek::Bytes data;
        std::string path;
        GraphicsService* graphics = nullptr;
        std::size_t cost = 0;  // the decoder's guess of the work, to order the jobs
        std::optional<PixelImage> image;
        // Where the pixels go instead of `image`, when the graphics service
        // made the texture first; only ever dropped on the game thread.
        std::unique_ptr<TextureInProgress> target;
        std::string error;
        // Handed to the host's decoder (PlatformServices::decoder), and
        // whether its answer came; without pixels in it, run() decodes here.
        bool elsewhere = false;
        bool answered = false;
        bool ran = false;  // run() has been, into `target` or `image`
        void run();
        // Waits for the job of `ticket` to settle, running the pool's waiting
        // jobs meanwhile (that beats sleeping); a job the pool dropped
        // unstarted (it was shutting down) is decoded here with `decoder`.
        void finish(const WorkerPool::Ticket& ticket, WorkerPool* pool, GraphicsService* decoder);
    };

  private:
    struct Item {
        Kind kind;
        std::string loadName, path;
        std::optional<std::string> text;
        std::optional<PixelImage> image;
        std::shared_ptr<TextureData> texture;
        std::optional<ek::Bytes> data;
        std::optional<std::string> error;
        std::shared_ptr<Decoding> decoding;
        WorkerPool::TicketPtr ticket;
        std::size_t cost = 0;  // of handing it on, in the decoder's units (0: next to nothing)
    };
    // Takes the loads in, in order, and hands each on: all of them, waiting for
    // the workers, if `wait`; else those already decoded that fit in about
    // kFrameBudgetMs (the first always does). True once every load is in; false while some
    // are still to come, or when the queue went while handing one on.
    bool advance(bool wait);
    void settle(Item& it);
    void poll();
    // Handing on pictures in a window stops for the frame after this much,
    // or before a picture that would go past it.
    static constexpr double kFrameBudgetMs = 6;
    double msPerCost_ = 0;  // what handing on has cost so far, per unit of cost
    std::string name_;
    std::vector<Item> items_;
    std::vector<std::string> errors_;
    bool finished_ = false;
    std::size_t next_ = 0;  // the first load not yet taken in
    std::function<void()> onComplete_;
    std::function<void(const std::string&, Kind)> onEachLoaded_;
    // Replaced when the queue is released: a hand-on under way sees it go.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    TweenPtr pending_;
};

}  // namespace ek
