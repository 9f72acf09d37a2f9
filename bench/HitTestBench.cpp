// The pixel test as two levels run it every frame: the flying dragon against a
// log, overlapping in their bounds, at full resolution.
#include <benchmark/benchmark.h>

#include <memory>

#include "assets/HitTest.h"
#include "engine/Image.h"
#include "engine/Stage.h"

namespace {

using namespace emberkin;

// A disc (the dragon) or a ring (the rolling log) of covered pixels.
ek::PixelImage blob(int w, int h, float hole) {
    ek::PixelImage p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (x - w / 2.0f) / (w / 2.0f), dy = (y - h / 2.0f) / (h / 2.0f);
            const float d = dx * dx + dy * dy;
            if (d < 1 && d >= hole) p.setPixel32(x, y, 0xFF508040u);
        }
    return p;
}

std::shared_ptr<ek::Image> imageOf(int w, int h) {
    return std::make_shared<ek::Image>(ek::Texture::whole(std::make_shared<ek::TextureData>(w, h)));
}

struct Scene {
    std::shared_ptr<ek::Stage> stage = std::make_shared<ek::Stage>();
    std::shared_ptr<ek::Image> dragon = imageOf(170, 130), log = imageOf(110, 110);
    ek::PixelImage dragonPixels = blob(170, 130, 0), logPixels = blob(110, 110, 0.2f);
    Scene(float logX, bool turned) {
        dragon->setPivot(85, 130);
        dragon->setPosition(400, 640);
        log->setPivot(55, 55);
        log->setPosition(logX, 590);
        if (turned) log->setRotation(0.6f);
        stage->addChild(dragon);
        stage->addChild(log);
    }
};

// Bounds overlap, pixels do not: the whole intersection is scanned.
void BM_PixelTestMiss(benchmark::State& state) {
    Scene s(400 + 85 + 55 - 12, state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            HitTest::complexHitTestObject(*s.dragon, &s.dragonPixels, *s.log, &s.logPixels, 1));
}
BENCHMARK(BM_PixelTestMiss)->Arg(0)->Arg(1);

// Deep overlap: the full rectangle of the shared pixels.
void BM_PixelRectangleDeep(benchmark::State& state) {
    Scene s(430, state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(HitTest::complexIntersectionRectangle(*s.dragon, &s.dragonPixels,
                                                                       *s.log, &s.logPixels, 1));
}
BENCHMARK(BM_PixelRectangleDeep)->Arg(0)->Arg(1);

// The cheap rejection that runs first on every frame.
void BM_BoundsTest(benchmark::State& state) {
    Scene s(900, false);
    for (auto _ : state) benchmark::DoNotOptimize(HitTest::simpleHitTestObject(*s.dragon, *s.log));
}
BENCHMARK(BM_BoundsTest);

}  // namespace
