// Pictures decoded on worker threads: results and errors in the order of the
// loads whatever order the workers finish in, frames going on meanwhile on a
// real clock, completion on the next frame on virtual time, and no callback
// reaching a loader that went away while its pictures were being decoded.
// Each load is handed on (made into a texture) in the order of the loads as
// soon as those before it are in, spread over frames in a window.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "assets/Assets.h"
#include "assets/AssetsLoader.h"
#include "assets/AssetsSource.h"
#include "engine/LoadQueue.h"
#include "engine/Runtime.h"
#include "engine/WorkerPool.h"
#include "support/FakeServices.h"

namespace emberkin {
namespace {

using test::bytesOf;

// Pictures written as "W H": a W x H picture; "BROKEN": an error naming the
// file. A picture whose file is gated waits for its gate to open.
class GatedGraphics : public ek::GraphicsService {
  public:
    struct Gate {
        bool open = false;
        bool arrived = false;
    };
    void gate(const std::string& file) { gates_[file]; }
    void open(const std::string& file) {
        std::lock_guard lock(m_);
        gates_.at(file).open = true;
        cv_.notify_all();
    }
    void waitArrived(const std::string& file) {
        std::unique_lock lock(m_);
        cv_.wait(lock, [&] { return gates_.at(file).arrived; });
    }

    std::optional<ek::PixelImage> decodeImage(const ek::Bytes& data, const std::string& file,
                                              std::string* error) override {
        if (auto it = gates_.find(file); it != gates_.end()) {
            std::unique_lock lock(m_);
            it->second.arrived = true;
            cv_.notify_all();
            cv_.wait(lock, [&] { return it->second.open; });
        }
        std::string text(data.begin(), data.end());
        int w = 0, h = 0;
        if (std::sscanf(text.c_str(), "%d %d", &w, &h) != 2) {
            if (error) *error = file + ": broken picture";
            return std::nullopt;
        }
        {
            std::lock_guard lock(m_);
            decodeOrder_.push_back(file);
        }
        return ek::PixelImage(w, h);
    }
    // Costs by file contents ("W H" pictures: W * H); the rest by size.
    std::size_t decodeCost(const ek::Bytes& data) const override {
        std::string text(data.begin(), data.end());
        int w = 0, h = 0;
        if (std::sscanf(text.c_str(), "%d %d", &w, &h) != 2) return data.size();
        return std::size_t(w) * std::size_t(h);
    }
    std::vector<std::string> decodeOrder() {
        std::lock_guard lock(m_);
        return decodeOrder_;
    }
    std::shared_ptr<ek::TextureData> createTexture(const ek::PixelImage& p) override {
        return std::make_shared<ek::TextureData>(p.width(), p.height());
    }
    std::shared_ptr<ek::TextureData> createCompressedTexture(const ek::Bytes&,
                                                             std::string*) override {
        return nullptr;
    }

    // With `intoTextures`, Texture loads are decoded into textures begun
    // first, as the software renderer's are; each records how it ended.
    struct Begun {
        std::string size;  // the file's "W H" as begun
        bool finished = false;
        std::thread::id droppedOn{};
    };
    bool intoTextures = false;
    int beginMs = 0;                            // what making each texture takes
    std::vector<std::shared_ptr<Begun>> begun;  // on the game thread only
    std::unique_ptr<ek::TextureInProgress> beginTexture(const ek::Bytes& data) override {
        if (!intoTextures) return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(beginMs));
        class InProgress : public ek::TextureInProgress {
          public:
            InProgress(GatedGraphics& g, std::shared_ptr<Begun> b) : g_(g), b_(std::move(b)) {}
            ~InProgress() override { b_->droppedOn = std::this_thread::get_id(); }
            bool decode(const ek::Bytes& bytes, const std::string& file,
                        std::string* error) override {
                pixels_ = g_.decodeImage(bytes, file, error);
                return pixels_.has_value();
            }
            std::shared_ptr<ek::TextureData> finish() override {
                b_->finished = true;
                return g_.createTexture(*pixels_);
            }

          private:
            GatedGraphics& g_;
            std::shared_ptr<Begun> b_;
            std::optional<ek::PixelImage> pixels_;
        };
        begun.push_back(std::make_shared<Begun>(Begun{std::string(data.begin(), data.end())}));
        return std::make_unique<InProgress>(*this, begun.back());
    }

  private:
    std::mutex m_;
    std::condition_variable cv_;
    std::map<std::string, Gate> gates_;  // keys fixed before any decoding starts
    std::vector<std::string> decodeOrder_;
};

struct World {
    explicit World(std::unique_ptr<ek::Clock> clock, int threads)
        : rt(std::move(clock)), pool(std::make_unique<ek::WorkerPool>(threads)) {
        rt.services.files = &files;
        rt.services.graphics = &graphics;
        rt.services.workers = pool.get();
        files.files["media/a.png"] = bytesOf("10 1");
        files.files["media/b.png"] = bytesOf("BROKEN");
        files.files["media/c.png"] = bytesOf("30 3");
        files.files["media/c.xml"] = bytesOf("<c/>");
    }
    void fill(ek::LoadQueue& q) {
        q.add(ek::LoadQueue::Kind::Image, "a", "media/a.png");
        q.add(ek::LoadQueue::Kind::Image, "b", "media/b.png");
        q.add(ek::LoadQueue::Kind::Image, "c", "media/c.png");
        q.add(ek::LoadQueue::Kind::Xml, "cXML", "media/c.xml");
        q.add(ek::LoadQueue::Kind::Image, "d", "media/d.png");
    }
    // Frames until `done` holds; a bound keeps a broken queue from hanging.
    template <class F>
    int framesUntil(F done) {
        for (int n = 1; n <= 1'000'000; ++n) {
            rt.frame();
            if (done()) return n;
            std::this_thread::yield();
        }
        return -1;
    }
    test::MemoryFiles files;
    GatedGraphics graphics;
    ek::Runtime rt;
    std::unique_ptr<ek::WorkerPool> pool;
};

void expectLoaded(const ek::LoadQueue& q) {
    ASSERT_TRUE(q.image("a"));
    EXPECT_EQ(q.image("a")->width(), 10);
    EXPECT_EQ(q.image("b"), nullptr);
    ASSERT_TRUE(q.image("c"));
    EXPECT_EQ(q.image("c")->width(), 30);
    EXPECT_EQ(q.image("c")->height(), 3);
    ASSERT_TRUE(q.xml("cXML"));
    EXPECT_EQ(*q.xml("cXML"), "<c/>");
    EXPECT_EQ(q.errors(), (std::vector<std::string>{"media/b.png: broken picture",
                                                    "media/d.png: no such file"}));
}

TEST(ThreadedLoad, FramesGoOnWhileDecodingAndResultsKeepTheOrderOfTheLoads) {
    World w(std::make_unique<ek::SteadyClock>(), 3);
    for (const char* f : {"media/a.png", "media/b.png", "media/c.png"}) w.graphics.gate(f);
    ek::LoadQueue q("textureQueue");
    w.fill(q);
    int calls = 0;
    q.start([&] { ++calls; });
    for (const char* f : {"media/a.png", "media/b.png", "media/c.png"}) w.graphics.waitArrived(f);
    for (int i = 0; i < 5; ++i) w.rt.frame();
    EXPECT_EQ(calls, 0) << "the queue waits for its pictures, the frames do not";
    EXPECT_FALSE(q.finished());
    // The last picture finishes first, the first one last.
    w.graphics.open("media/c.png");
    w.graphics.open("media/b.png");
    for (int i = 0; i < 3; ++i) w.rt.frame();
    EXPECT_EQ(calls, 0);
    w.graphics.open("media/a.png");
    EXPECT_GT(w.framesUntil([&] { return calls > 0; }), 0);
    for (int i = 0; i < 3; ++i) w.rt.frame();
    EXPECT_EQ(calls, 1);
    expectLoaded(q);
}

TEST(ThreadedLoad, OnVirtualTimeCompletionComesOnTheNextFrameAsWithoutThreads) {
    for (int threads : {0, 3}) {
        SCOPED_TRACE(threads);
        World w(nullptr, threads);
        for (const char* f : {"media/a.png", "media/b.png", "media/c.png"}) w.graphics.gate(f);
        // Opened from elsewhere, last picture first, while start() waits.
        std::thread opener([&] {
            for (const char* f : {"media/c.png", "media/b.png", "media/a.png"}) {
                if (threads > 0) w.graphics.waitArrived(f);
                w.graphics.open(f);
            }
        });
        ek::LoadQueue q("textureQueue");
        w.fill(q);
        int calls = 0;
        q.start([&] { ++calls; });
        opener.join();
        EXPECT_TRUE(q.finished());
        EXPECT_EQ(calls, 0) << "never inside start()";
        w.rt.stepVirtualFrame();
        EXPECT_EQ(calls, 1);
        expectLoaded(q);
    }
}

TEST(ThreadedLoad, ALoaderDestroyedWhileItsPicturesDecodeNeverCallsBack) {
    auto w = std::make_unique<World>(std::make_unique<ek::SteadyClock>(), 2);
    w->files.files["media/Library.xml"] = bytesOf(
        "<data><directory scale=\"1\" path=\"media\"/>"
        "<image name=\"A\" src=\"a.png\" type=\"image\"/>"
        "<image name=\"C\" src=\"c.png\" xml=\"c.xml\" type=\"atlas\"/></data>");
    w->files.files["media/c.xml"] = bytesOf(
        "<TextureAtlas><SubTexture name=\"f\" x=\"0\" y=\"0\" width=\"3\" height=\"3\"/>"
        "</TextureAtlas>");
    w->graphics.gate("media/a.png");
    bool library = false;
    AssetsLoader::getIntance()->initLibrary("media/Library.xml", [&] { library = true; });
    ASSERT_GT(w->framesUntil([&] { return library; }), 0);

    int calls = 0;
    AssetsLoader::getIntance()->prepareTextures({"A", "C"}, [&] { ++calls; });
    w->graphics.waitArrived("media/a.png");
    for (int i = 0; i < 3; ++i) w->rt.frame();
    w->rt.context().clear();  // the loader goes with the game's shared state
    w->graphics.open("media/a.png");
    // The worker finishes its picture into memory the loader no longer owns;
    // the frames after it find nothing to call.
    w->rt.services.workers = nullptr;
    w->pool.reset();
    for (int i = 0; i < 10; ++i) {
        w->rt.advanceTimersTo(w->rt.nowMs() + 200);
        w->rt.frame();
    }
    EXPECT_EQ(calls, 0);
}

// What a queue hands on, load by load and frame by frame.
struct HandOn {
    std::vector<std::string> names;
    std::vector<int> frames;  // the frame each was handed on in
    void attach(ek::LoadQueue& q, const ek::Runtime& rt) {
        q.setOnEachLoaded([this, &rt](const std::string& name, ek::LoadQueue::Kind) {
            names.push_back(name);
            frames.push_back(int(rt.frameCount()));
        });
    }
};

// World::fill's loads in `q`, watched by `got`, started; `calls` counts the
// completions.
void startWatched(World& w, ek::LoadQueue& q, HandOn& got, int& calls) {
    w.fill(q);
    got.attach(q, w.rt);
    q.start([&calls] { ++calls; });
}

TEST(ThreadedLoad, EachLoadIsHandedOnInOrderAsSoonAsTheLoadsBeforeItAreIn) {
    World w(std::make_unique<ek::SteadyClock>(), 3);
    for (const char* f : {"media/a.png", "media/b.png", "media/c.png"}) w.graphics.gate(f);
    ek::LoadQueue q("textureQueue");
    HandOn got;
    int calls = 0;
    startWatched(w, q, got, calls);
    for (const char* f : {"media/a.png", "media/b.png", "media/c.png"}) w.graphics.waitArrived(f);
    // The second picture is done, but the first is not: nothing yet.
    w.graphics.open("media/b.png");
    for (int i = 0; i < 5; ++i) w.rt.frame();
    EXPECT_TRUE(got.names.empty());
    // The first two go on while the third is still being decoded.
    w.graphics.open("media/a.png");
    EXPECT_GT(w.framesUntil([&] { return got.names.size() >= 2; }), 0);
    for (int i = 0; i < 5; ++i) w.rt.frame();
    EXPECT_EQ(got.names, (std::vector<std::string>{"a", "b"}));
    ASSERT_TRUE(q.error("b"));
    EXPECT_EQ(*q.error("b"), "media/b.png: broken picture");
    EXPECT_EQ(calls, 0);
    w.graphics.open("media/c.png");
    EXPECT_GT(w.framesUntil([&] { return calls > 0; }), 0);
    EXPECT_EQ(got.names, (std::vector<std::string>{"a", "b", "c", "cXML", "d"}));
    expectLoaded(q);
}

TEST(ThreadedLoad, InAWindowHandingOnIsSpreadOverFrames) {
    World w(std::make_unique<ek::SteadyClock>(), 2);
    ek::LoadQueue q("textureQueue");
    for (int i = 0; i < 8; ++i) {
        const std::string file = "media/p" + std::to_string(i) + ".png";
        w.files.files[file] = bytesOf("4 4");
        q.add(ek::LoadQueue::Kind::Image, "p" + std::to_string(i), file);
    }
    // Each hand-on takes 4 ms (an upload): a frame holds two of them at most.
    HandOn got;
    q.setOnEachLoaded([&](const std::string& name, ek::LoadQueue::Kind) {
        got.names.push_back(name);
        got.frames.push_back(int(w.rt.frameCount()));
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    });
    int calls = 0, completedIn = 0;
    q.start([&] {
        ++calls;
        completedIn = int(w.rt.frameCount());
    });
    EXPECT_GT(w.framesUntil([&] { return calls > 0; }), 0);
    ASSERT_EQ(got.names.size(), 8u);
    std::map<int, int> perFrame;
    for (int f : got.frames) ++perFrame[f];
    for (auto [frame, n] : perFrame) EXPECT_LE(n, 2) << "frame " << frame;
    EXPECT_GE(perFrame.size(), 4u);
    EXPECT_EQ(completedIn, got.frames.back()) << "completion comes with the last one";
}

TEST(ThreadedLoad, AFrameTakesNoBigUploadThatWouldGoPastItsShare) {
    // Uploads take time by their pixels: a 40 x 40 picture 4 ms, a 4 x 4 one
    // next to nothing. Two big ones would go past a frame's share, and what
    // the small ones cost says so before the second one starts.
    World w(std::make_unique<ek::SteadyClock>(), 2);
    ek::LoadQueue q("textureQueue");
    const char* sizes[] = {"4 4", "4 4", "40 40", "4 4", "40 40", "40 40", "4 4", "40 40"};
    for (int i = 0; i < 8; ++i) {
        const std::string file = "media/p" + std::to_string(i) + ".png";
        w.files.files[file] = bytesOf(sizes[i]);
        q.add(ek::LoadQueue::Kind::Image, "p" + std::to_string(i), file);
    }
    std::map<int, int> bigPerFrame;
    int handed = 0;
    q.setOnEachLoaded([&](const std::string& name, ek::LoadQueue::Kind) {
        ++handed;
        const auto* img = q.image(name);
        ASSERT_TRUE(img);
        if (img->width() == 40) {
            ++bigPerFrame[int(w.rt.frameCount())];
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(40));
        }
    });
    int calls = 0;
    q.start([&] { ++calls; });
    EXPECT_GT(w.framesUntil([&] { return calls > 0; }), 0);
    EXPECT_EQ(handed, 8);
    EXPECT_EQ(bigPerFrame.size(), 4u) << "one big upload a frame";
}

TEST(ThreadedLoad, TheDearestPicturesAreDecodedFirst) {
    // One worker takes the jobs in the order they were queued. The biggest file
    // holds the cheapest picture: the order is the decoder's cost, not the
    // file's size (a picture of one colour compresses to almost nothing).
    World w(std::make_unique<ek::SteadyClock>(), 1);
    w.files.files["media/small.png"] = bytesOf("2 2" + std::string(40, ' '));
    w.files.files["media/big.png"] = bytesOf("40 40");
    w.files.files["media/mid.png"] = bytesOf("10 10");
    w.files.files["media/huge.png"] = bytesOf("100 100");
    ek::LoadQueue q("textureQueue");
    for (const char* n : {"small", "big", "mid", "huge"})
        q.add(ek::LoadQueue::Kind::Image, n, std::string("media/") + n + ".png");
    int calls = 0;
    q.start([&] { ++calls; });
    EXPECT_GT(w.framesUntil([&] { return calls > 0; }), 0);
    EXPECT_EQ(w.graphics.decodeOrder(),
              (std::vector<std::string>{"media/huge.png", "media/big.png", "media/mid.png",
                                        "media/small.png"}));
}

TEST(ThreadedLoad, AQueueReleasedOrDestroyedWhileHandingOnStopsThere) {
    for (bool virtualTime : {true, false}) {
        for (bool destroy : {false, true}) {
            SCOPED_TRACE(testing::Message() << "virtual " << virtualTime << " destroy " << destroy);
            World w(virtualTime ? nullptr : std::make_unique<ek::SteadyClock>(), 2);
            auto q = std::make_unique<ek::LoadQueue>("textureQueue");
            w.fill(*q);
            std::vector<std::string> names;
            q->setOnEachLoaded([&](const std::string& name, ek::LoadQueue::Kind) {
                names.push_back(name);
                if (name != "b") return;
                if (destroy)
                    q.reset();
                else
                    q->release();
            });
            int calls = 0;
            q->start([&] { ++calls; });
            if (virtualTime) {
                for (int i = 0; i < 20; ++i) w.rt.stepVirtualFrame();
            } else {
                w.framesUntil([&] { return names.size() >= 2; });
                for (int i = 0; i < 20; ++i) w.rt.frame();
            }
            EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
            EXPECT_EQ(calls, 0);
        }
    }
}

TEST(ThreadedLoad, TexturesAreMadeInOrderWhileLaterPicturesStillDecode) {
    World w(std::make_unique<ek::SteadyClock>(), 2);
    w.files.files["media/Library.xml"] = bytesOf(
        "<data><directory scale=\"1\" path=\"media\"/>"
        "<image name=\"A\" src=\"a.png\" type=\"image\"/>"
        "<image name=\"C\" src=\"c.png\" type=\"image\"/></data>");
    w.graphics.gate("media/c.png");
    bool library = false;
    AssetsLoader::getIntance()->initLibrary("media/Library.xml", [&] { library = true; });
    ASSERT_GT(w.framesUntil([&] { return library; }), 0);
    int calls = 0;
    AssetsLoader::getIntance()->prepareTextures({"A", "C"}, [&] { ++calls; });
    w.graphics.waitArrived("media/c.png");
    EXPECT_GT(w.framesUntil([] { return AssetsLoader::getIntance()->isLoaded("A"); }), 0);
    EXPECT_FALSE(AssetsLoader::getIntance()->isLoaded("C"));
    w.graphics.open("media/c.png");
    EXPECT_GT(w.framesUntil([] { return AssetsLoader::getIntance()->isLoaded("C"); }), 0);
    EXPECT_EQ(calls, 0) << "the loader's pause comes after the last texture";
    EXPECT_GT(w.framesUntil([&] {
        w.rt.advanceTimersTo(w.rt.nowMs());
        return calls > 0;
    }),
              0);
    w.rt.context().clear();
}

// Records where each picture was decoded; every picture is 3 x 2. A gated
// picture's decoding waits for its gate to open.
class RecordingGraphics : public ek::GraphicsService {
  public:
    void gate(const std::string& file) { gated_ = file; }
    void waitArrived() {
        std::unique_lock lock(m_);
        cv_.wait(lock, [&] { return arrived_; });
    }
    void open() {
        std::lock_guard lock(m_);
        open_ = true;
        cv_.notify_all();
    }
    std::optional<ek::PixelImage> decodeImage(const ek::Bytes&, const std::string& file,
                                              std::string*) override {
        std::unique_lock lock(m_);
        if (file == gated_) {
            arrived_ = true;
            cv_.notify_all();
            cv_.wait(lock, [&] { return open_; });
        }
        decoded_.emplace_back(file, std::this_thread::get_id());
        return ek::PixelImage(3, 2);
    }
    std::shared_ptr<ek::TextureData> createTexture(const ek::PixelImage& p) override {
        return std::make_shared<ek::TextureData>(p.width(), p.height());
    }
    std::shared_ptr<ek::TextureData> createCompressedTexture(const ek::Bytes&,
                                                             std::string*) override {
        return nullptr;
    }
    std::vector<std::pair<std::string, std::thread::id>> decoded() {
        std::lock_guard lock(m_);
        return decoded_;
    }

  private:
    std::mutex m_;
    std::condition_variable cv_;
    std::string gated_;
    bool arrived_ = false, open_ = false;
    std::vector<std::pair<std::string, std::thread::id>> decoded_;
};

TEST(ThreadedLoad, EmbeddedPicturesAskedForAheadAreDecodedAheadAndOnce) {
    const std::string loading = AssetsSource::kLoadingPicture, font = AssetsSource::kFontTexture;
    for (int threads : {0, 2}) {
        SCOPED_TRACE(threads);
        RecordingGraphics graphics;
        auto pool = std::make_unique<ek::WorkerPool>(threads);
        {
            ek::Runtime rt(nullptr);
            rt.services.graphics = &graphics;
            rt.services.workers = threads > 0 ? pool.get() : nullptr;
            if (threads > 0) graphics.gate(loading);
            Assets::predecode({loading, font});
            if (threads > 0) {
                // A worker is at it before anybody asked for the picture.
                graphics.waitArrived();
                for (auto& [file, thread] : graphics.decoded()) EXPECT_NE(file, loading);
                graphics.open();
            } else {
                EXPECT_EQ(graphics.decoded().size(), 0u) << "nothing to decode on ahead";
            }
            auto tex = Assets::getTexture(loading);
            ASSERT_TRUE(tex);
            EXPECT_EQ(tex->width(), 3);
            EXPECT_EQ(Assets::getTexture(font)->height(), 2);
            EXPECT_EQ(Assets::getTexture(loading), tex) << "made once, then kept";
            auto decoded = graphics.decoded();
            ASSERT_EQ(decoded.size(), 2u);
            if (threads > 0) {
                for (auto& [file, thread] : decoded) {
                    if (file == loading) {
                        EXPECT_NE(thread, std::this_thread::get_id());
                    }
                }
            } else {
                for (auto& [file, thread] : decoded) EXPECT_EQ(thread, std::this_thread::get_id());
            }
            // Asked for ahead and never used: the run ends without waiting for it.
            rt.context().clear();
            Assets::predecode({loading, font});
            rt.context().clear();
        }
        pool.reset();
    }
}

// The host's own decoder (a browser's), for a window without worker threads:
// it keeps each request until the test answers it, with pixels or without.
class HostDecoder : public ek::BackgroundDecoder {
  public:
    bool takes = true;
    std::vector<std::string> asked;
    bool decode(const ek::Bytes&, const std::string& file, Done done) override {
        if (!takes) return false;
        asked.push_back(file);
        waiting_[file] = std::move(done);
        return true;
    }
    // A W x 1 picture, or (W == 0) no pixels: the host could not decode it.
    void answer(const std::string& file, int width) {
        auto done = std::move(waiting_.at(file));
        waiting_.erase(file);
        done(width > 0 ? std::optional<ek::PixelImage>(ek::PixelImage(width, 1)) : std::nullopt);
    }

  private:
    std::map<std::string, Done> waiting_;
};

struct HostWorld : World {
    HostWorld() : World(std::make_unique<ek::SteadyClock>(), 0) {
        rt.services.workers = nullptr;
        rt.services.decoder = &host;
    }
    HostDecoder host;
};

TEST(HostDecode, WithoutWorkersInAWindowTheHostDecodesWhileFramesGoOn) {
    HostWorld w;
    ek::LoadQueue q("textureQueue");
    HandOn got;
    int calls = 0;
    startWatched(w, q, got, calls);
    EXPECT_EQ(w.host.asked, (std::vector<std::string>{"media/c.png", "media/a.png", "media/b.png"}))
        << "dearest first, as for workers";
    // The last answer first: nothing is handed on before the first load.
    w.host.answer("media/c.png", 7);
    for (int i = 0; i < 5; ++i) w.rt.frame();
    EXPECT_TRUE(got.names.empty());
    w.host.answer("media/a.png", 10);
    EXPECT_GT(w.framesUntil([&] { return got.names.size() >= 1; }), 0);
    EXPECT_EQ(got.names, (std::vector<std::string>{"a"}));
    EXPECT_EQ(calls, 0) << "the broken picture has no answer yet";
    // No pixels from the host: the game decodes the file itself and keeps
    // the error it finds, in the order of the loads.
    w.host.answer("media/b.png", 0);
    EXPECT_GT(w.framesUntil([&] { return calls > 0; }), 0);
    EXPECT_EQ(got.names, (std::vector<std::string>{"a", "b", "c", "cXML", "d"}));
    EXPECT_EQ(w.graphics.decodeOrder(), std::vector<std::string>{})
        << "the game decoded only the broken file, which failed";
    ASSERT_TRUE(q.image("c"));
    EXPECT_EQ(q.image("c")->width(), 7) << "the host's pixels, not the file's";
    ASSERT_TRUE(q.image("a"));
    EXPECT_EQ(q.image("a")->width(), 10);
    EXPECT_EQ(q.image("b"), nullptr);
    EXPECT_EQ(q.errors(), (std::vector<std::string>{"media/b.png: broken picture",
                                                    "media/d.png: no such file"}));
}

TEST(HostDecode, APictureTheHostCannotDecodeIsDecodedByTheGame) {
    HostWorld w;
    ek::LoadQueue q("textureQueue");
    w.fill(q);
    int calls = 0;
    q.start([&] { ++calls; });
    w.host.answer("media/c.png", 0);
    w.host.answer("media/a.png", 0);
    w.host.answer("media/b.png", 0);
    EXPECT_GT(w.framesUntil([&] { return calls > 0; }), 0);
    expectLoaded(q);
    EXPECT_EQ(w.graphics.decodeOrder(), (std::vector<std::string>{"media/a.png", "media/c.png"}));
}

TEST(HostDecode, AHostThatTakesNothingLeavesEveryPictureToTheGame) {
    HostWorld w;
    w.host.takes = false;
    ek::LoadQueue q("textureQueue");
    w.fill(q);
    int calls = 0;
    q.start([&] { ++calls; });
    EXPECT_GT(w.framesUntil([&] { return calls > 0; }), 0);
    expectLoaded(q);
    EXPECT_EQ(w.graphics.decodeOrder(), (std::vector<std::string>{"media/a.png", "media/c.png"}));
}

TEST(HostDecode, OnVirtualTimeTheHostIsNeverAsked) {
    World w(nullptr, 0);
    HostDecoder host;
    w.rt.services.workers = nullptr;
    w.rt.services.decoder = &host;
    ek::LoadQueue q("textureQueue");
    w.fill(q);
    int calls = 0;
    q.start([&] { ++calls; });
    EXPECT_TRUE(host.asked.empty());
    w.rt.stepVirtualFrame();
    EXPECT_EQ(calls, 1);
    expectLoaded(q);
}

TEST(HostDecode, AnswersAfterTheQueueWentReachNothing) {
    HostWorld w;
    int calls = 0;
    {
        ek::LoadQueue q("textureQueue");
        w.fill(q);
        q.start([&] { ++calls; });
        w.host.answer("media/c.png", 7);
        w.rt.frame();
    }
    w.host.answer("media/a.png", 10);
    w.host.answer("media/b.png", 0);
    for (int i = 0; i < 5; ++i) w.rt.frame();
    EXPECT_EQ(calls, 0);
}

void expectDecodedIntoTexturesBegunFirst(int threads) {
    World w(nullptr, threads);
    w.graphics.intoTextures = true;
    ek::LoadQueue q("textureQueue");
    q.add(ek::LoadQueue::Kind::Texture, "a", "media/a.png");
    q.add(ek::LoadQueue::Kind::Texture, "b", "media/b.png");
    q.add(ek::LoadQueue::Kind::Texture, "c", "media/c.png");
    q.add(ek::LoadQueue::Kind::Image, "e", "media/c.png");
    q.add(ek::LoadQueue::Kind::Texture, "d", "media/d.png");
    HandOn got;
    got.attach(q, w.rt);
    q.start([] {});
    EXPECT_EQ(got.names, (std::vector<std::string>{"a", "b", "c", "e", "d"}));
    EXPECT_EQ(q.errors(), (std::vector<std::string>{"media/b.png: broken picture",
                                                    "media/d.png: no such file"}));
    // Begun dearest first, as the jobs go out; d has no file to begin from.
    ASSERT_EQ(w.graphics.begun.size(), 3u);
    EXPECT_EQ(w.graphics.begun[0]->size, "30 3");
    EXPECT_EQ(w.graphics.begun[1]->size, "10 1");
    EXPECT_EQ(w.graphics.begun[2]->size, "BROKEN");
    for (const auto& b : w.graphics.begun) EXPECT_EQ(b->droppedOn, std::this_thread::get_id());
    EXPECT_TRUE(w.graphics.begun[0]->finished);
    EXPECT_TRUE(w.graphics.begun[1]->finished);
    EXPECT_FALSE(w.graphics.begun[2]->finished);
    auto a = q.takeTexture("a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->width(), 10);
    EXPECT_EQ(q.takeTexture("a"), nullptr) << "handed over once";
    EXPECT_EQ(q.image("a"), nullptr);
    EXPECT_EQ(q.takeTexture("b"), nullptr);
    ASSERT_TRUE(q.takeTexture("c"));
    EXPECT_EQ(q.takeTexture("e"), nullptr);
    ASSERT_TRUE(q.image("e"));
    EXPECT_EQ(q.image("e")->height(), 3);
}

// Texture loads go straight into textures begun on the game thread, one a
// picture, and come out as textures in the order of the loads; a broken one
// is named as before and its texture dropped on the game thread. Image loads
// still give pixels.
TEST(ThreadedLoad, TextureLoadsAreDecodedIntoTexturesBegunFirst) {
    for (int threads : {0, 3}) {
        SCOPED_TRACE(threads);
        expectDecodedIntoTexturesBegunFirst(threads);
    }
}

// In a window the frame that starts a load makes no more textures than fit in
// its share (6 ms): the rest are decoded into pixels, made into textures as
// they are handed on.
TEST(ThreadedLoad, InAWindowTexturesAreBegunOnlyWithinTheFramesShare) {
    World w(std::make_unique<ek::SteadyClock>(), 2);
    w.graphics.intoTextures = true;
    w.graphics.beginMs = 4;
    ek::LoadQueue q("textureQueue");
    const std::vector<std::string> names = {"p", "q", "r", "s", "t"};
    for (const std::string& n : names) {
        w.files.files["media/" + n + ".png"] = bytesOf("8 8");
        q.add(ek::LoadQueue::Kind::Texture, n, "media/" + n + ".png");
    }
    bool done = false;
    q.start([&] { done = true; });
    // Two at 4 ms each reach past 6 ms: no third is begun.
    EXPECT_LE(w.graphics.begun.size(), 2u);
    ASSERT_GT(w.framesUntil([&] { return done; }), 0);
    EXPECT_TRUE(q.errors().empty());
    std::size_t textures = 0;
    for (const std::string& n : names) {
        if (q.takeTexture(n))
            ++textures;
        else
            EXPECT_TRUE(q.image(n)) << n;
    }
    EXPECT_EQ(textures, w.graphics.begun.size());
}

// A queue released while a worker decodes into a texture waits for that
// worker and drops the texture itself, on the game thread.
TEST(ThreadedLoad, ATextureBeingDecodedIntoIsDroppedOnTheGameThread) {
    World w(std::make_unique<ek::SteadyClock>(), 2);
    w.graphics.intoTextures = true;
    w.graphics.gate("media/a.png");
    ek::LoadQueue q("textureQueue");
    q.add(ek::LoadQueue::Kind::Texture, "a", "media/a.png");
    q.start([] {});
    w.graphics.waitArrived("media/a.png");
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        w.graphics.open("media/a.png");
    });
    q.release();
    opener.join();
    ASSERT_EQ(w.graphics.begun.size(), 1u);
    EXPECT_EQ(w.graphics.begun[0]->droppedOn, std::this_thread::get_id());
    EXPECT_FALSE(w.graphics.begun[0]->finished);
}

}  // namespace
}  // namespace emberkin
