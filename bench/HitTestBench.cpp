// The pixel test as the two log levels run it every frame: the flying dragon's
// first frame against a log, on the real pictures of the media, held in the
// pixel cache as the game holds them.
//
// BM_PixelTestWorst sweeps the log over every placement whose bounds overlap
// the dragon's (and, for the wheel log, its turns), times each, and then runs
// the slowest placement it found; its label names that placement.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "assets/AtlasDescription.h"
#include "assets/BitmapDataCacher.h"
#include "assets/HitTest.h"
#include "engine/Image.h"
#include "engine/Runtime.h"
#include "engine/Stage.h"
#include "platform/sdl/SdlGraphicsService.h"

namespace {

using namespace emberkin;

ek::Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return ek::Bytes(std::istreambuf_iterator<char>(in), {});
}

// A "cache" entry of the media filed in the pixel cache, as the loader files it.
bool fileCacheEntry(const std::string& name) {
    const std::string dir = std::string(EMBERKIN_BENCH_MEDIA_DIR) + "/textures/";
    platform::SdlGraphicsService gfx(nullptr);
    std::string error;
    auto pixels = gfx.decodeImage(readFile(dir + name + ".png"), name + ".png", &error);
    if (!pixels) return false;
    const ek::Bytes xml = readFile(dir + name + ".xml");
    auto description = AtlasDescription::parse(
        std::string_view(reinterpret_cast<const char*>(xml.data()), xml.size()), name + ".xml",
        pixels->width(), pixels->height());
    if (!description) return false;
    BitmapDataCacher::cacheBitmap(name, std::move(*pixels), description.value());
    return true;
}

std::shared_ptr<ek::Image> imageOf(const ek::PixelImage& pixels) {
    return std::make_shared<ek::Image>(
        ek::Texture::whole(std::make_shared<ek::TextureData>(pixels.width(), pixels.height())));
}

struct Level {
    const char* name;
    const char* logAtlas;
    const char* logFrame;
    bool turns;  // the wheel log rolls; the tree logs stand
};

const Level kLevels[] = {
    {"wheel log", "GamePlay03WheelLogCache", "Wheel_Log", true},
    {"tree log", "GamePlay03TreeLogCache", "Tree_Log", false},
    {"tree log above the gap", "GamePlay03TreeLogRevCache", "Tree_Log_Rev", false},
};

struct Placement {
    float dx = 0, dy = 0, rotation = 0;  // log centre from the dragon's feet
};

struct Scene {
    ek::Runtime runtime;
    std::shared_ptr<const ek::PixelImage> dragonPixels, logPixels;
    std::shared_ptr<ek::Image> dragon, log;
    bool ok = false;

    explicit Scene(const Level& level) {
        if (!fileCacheEntry("GamePlay03DragonGreenCache") || !fileCacheEntry(level.logAtlas))
            return;
        dragonPixels =
            BitmapDataCacher::getBitmapData("GamePlay03DragonGreenCache", "Dragon_Green_Wings");
        logPixels = BitmapDataCacher::getBitmapData(level.logAtlas, level.logFrame);
        if (!dragonPixels || !logPixels) return;
        dragon = imageOf(*dragonPixels);
        log = imageOf(*logPixels);
        dragon->setPivot(dragon->width() / 2, dragon->height());
        dragon->setPosition(400, 500);
        log->setPivot(log->width() / 2, log->height() / 2);
        runtime.stage().addChild(dragon);
        runtime.stage().addChild(log);
        ok = true;
    }
    void place(const Placement& p) {
        log->setPosition(400 + p.dx, 500 + p.dy);
        log->setRotation(p.rotation);
    }
    bool test() {
        return HitTest::complexHitTestObject(*dragon, dragonPixels.get(), *log, logPixels.get(), 1);
    }
    // Mean time of one test at the placement, in ns.
    double time(const Placement& p, int repeats) {
        place(p);
        double best = 1e300;
        for (int round = 0; round < 3; ++round) {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < repeats; ++i) benchmark::DoNotOptimize(test());
            const std::chrono::duration<double, std::nano> took =
                std::chrono::steady_clock::now() - start;
            best = std::min(best, took.count() / repeats);
        }
        return best;
    }
};

// Every placement whose bounds overlap, on a grid of 6 points (and 15 degree
// turns), timed briefly; the slowest few timed again at length.
Placement slowestPlacement(Scene& s, const Level& level, double& worstNs, bool& worstHits) {
    std::vector<std::pair<double, Placement>> timed;
    const float reachX = (s.dragon->width() + s.log->width()) / 2 + 40;
    const float reachY = s.dragon->height() + s.log->height();
    const int turns = level.turns ? 24 : 1;
    for (int t = 0; t < turns; ++t)
        for (float dy = -reachY; dy <= reachY / 2; dy += 6)
            for (float dx = -reachX; dx <= reachX; dx += 6) {
                const Placement p{dx, dy, float(t * 2 * std::numbers::pi / 24)};
                s.place(p);
                if (!HitTest::simpleHitTestObject(*s.dragon, *s.log)) continue;
                timed.emplace_back(s.time(p, 8), p);
            }
    std::sort(timed.begin(), timed.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    timed.resize(std::min<std::size_t>(timed.size(), 12));
    Placement worst;
    worstNs = 0;
    for (const auto& [ns, p] : timed)
        if (const double again = s.time(p, 400); again > worstNs) worstNs = again, worst = p;
    s.place(worst);
    worstHits = s.test();
    return worst;
}

void BM_PixelTestWorst(benchmark::State& state) {
    const Level& level = kLevels[state.range(0)];
    Scene s(level);
    if (!s.ok) {
        state.SkipWithError("the media's cache pictures are missing; build emberkin_media first");
        return;
    }
    double sweptNs = 0;
    bool hits = false;
    const Placement worst = slowestPlacement(s, level, sweptNs, hits);
    s.place(worst);
    for (auto _ : state) benchmark::DoNotOptimize(s.test());
    char label[160];
    std::snprintf(label, sizeof label, "%s at (%+.0f, %+.0f) from the dragon's feet, %.0f deg: %s",
                  level.name, worst.dx, worst.dy, worst.rotation * 180 / std::numbers::pi,
                  hits ? "hit" : "miss inside overlapping bounds");
    state.SetLabel(label);
    state.counters["sweep_worst_us"] = sweptNs / 1000;
}
BENCHMARK(BM_PixelTestWorst)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The cheap rejection that runs first on every frame.
void BM_BoundsTest(benchmark::State& state) {
    Scene s(kLevels[0]);
    if (!s.ok) {
        state.SkipWithError("the media's cache pictures are missing; build emberkin_media first");
        return;
    }
    s.place({600, 0, 0});
    for (auto _ : state) benchmark::DoNotOptimize(HitTest::simpleHitTestObject(*s.dragon, *s.log));
}
BENCHMARK(BM_BoundsTest);

}  // namespace
