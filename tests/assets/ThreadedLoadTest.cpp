// Pictures decoded on worker threads: results and errors in the order of the
// loads whatever order the workers finish in, frames going on meanwhile on a
// real clock, completion on the next frame on virtual time, and no callback
// reaching a loader that went away while its pictures were being decoded.
#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "assets/AssetsLoader.h"
#include "engine/LoadQueue.h"
#include "engine/Runtime.h"
#include "engine/WorkerPool.h"

namespace emberkin {
namespace {

ek::Bytes bytesOf(const std::string& s) {
    return ek::Bytes(s.begin(), s.end());
}

class Files : public ek::FileService {
  public:
    std::map<std::string, ek::Bytes> files;
    std::optional<ek::Bytes> readFile(const std::string& path, std::string* error) override {
        auto it = files.find(path);
        if (it != files.end()) return it->second;
        if (error) *error = path + ": no such file";
        return std::nullopt;
    }
};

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
        return ek::PixelImage(w, h);
    }
    std::shared_ptr<ek::TextureData> createTexture(const ek::PixelImage& p) override {
        return std::make_shared<ek::TextureData>(p.width(), p.height());
    }
    std::shared_ptr<ek::TextureData> createCompressedTexture(const ek::Bytes&,
                                                             std::string*) override {
        return nullptr;
    }

  private:
    std::mutex m_;
    std::condition_variable cv_;
    std::map<std::string, Gate> gates_;  // keys fixed before any decoding starts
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
    Files files;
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

}  // namespace
}  // namespace emberkin
