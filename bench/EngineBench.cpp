// The engine's hot paths at the sizes of a busy level: tweens, touch hit tests,
// the per-frame event, frame animations, bubbling and the engine side of
// drawing.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/AnimationClock.h"
#include "engine/Container.h"
#include "engine/FrameAnimation.h"
#include "engine/Image.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "engine/Stage.h"
#include "engine/Tween.h"

namespace {

using namespace ek;

TexturePtr benchTexture() {
    static TexturePtr tex = Texture::whole(std::make_shared<TextureData>(64, 64));
    return tex;
}

// 20 containers of 100 images spread over the stage, some turned, scaled and
// mirrored, so that hit tests and drawing go through real transforms.
std::vector<ImagePtr> buildTree(Stage& stage, int groups = 20, int perGroup = 100) {
    std::vector<ImagePtr> images;
    for (int g = 0; g < groups; ++g) {
        auto box = std::make_shared<Container>();
        box->setPosition(float(g % 5) * 250, float(g / 5) * 180);
        box->setRotation(g % 3 == 0 ? 0.3f : 0);
        box->setScale(g % 2 ? 0.8f : 1.0f);
        if (g % 4 == 1) box->setScaleX(-1);
        for (int i = 0; i < perGroup; ++i) {
            auto img = std::make_shared<Image>(benchTexture());
            img->setPosition(float(i % 10) * 20, float(i / 10) * 15);
            img->setPivot(32, 32);
            box->addChild(img);
            images.push_back(img);
        }
        stage.addChild(box);
    }
    return images;
}

void BM_TweenFrame10000(benchmark::State& state) {
    TweenManager tweens;
    std::vector<DisplayObjectPtr> objects;
    TweenOptions opts;
    opts.repeat = -1;
    opts.yoyo = true;
    opts.ease = Ease::QuadInOut;
    for (int i = 0; i < 10000; ++i) {
        auto o = std::make_shared<Image>(benchTexture());
        tweens.to(o, 60 + float(i % 50), {{Prop::X, 500}, {Prop::Alpha, 0}}, opts);
        objects.push_back(o);
    }
    tweens.advanceFrame();  // every tween starts here; starts are measured below
    for (auto _ : state) {
        tweens.advanceFrame();
        benchmark::DoNotOptimize(objects.back()->x());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TweenFrame10000)->Unit(benchmark::kMicrosecond);

// The frame in which N new tweens start among N running ones: each start looks
// for the same object's running tweens to take its properties over.
void BM_TweenStarts(benchmark::State& state) {
    const int n = int(state.range(0));
    TweenOptions opts;
    opts.repeat = -1;
    for (auto _ : state) {
        state.PauseTiming();
        auto tweens = std::make_unique<TweenManager>();
        std::vector<DisplayObjectPtr> objects;
        for (int i = 0; i < 2 * n; ++i) {
            auto o = std::make_shared<Image>(benchTexture());
            objects.push_back(o);
            tweens->to(o, 60, {{Prop::X, 500}}, opts);
            if (i == n - 1) tweens->advanceFrame();  // the first half is running
        }
        state.ResumeTiming();
        tweens->advanceFrame();
        state.PauseTiming();
        tweens.reset();
        objects.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TweenStarts)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_TouchThrough2000Objects(benchmark::State& state) {
    auto stage = std::make_shared<Stage>();
    // The bottom-most object, in a corner: every object above it is tested first.
    auto target = std::make_shared<Image>(benchTexture());
    target->setPosition(1216, 656);
    stage->addChild(target);
    auto images = buildTree(*stage);
    Point p{1250, 690};
    if (stage->hitTest(p) != target.get()) state.SkipWithError("the probe misses its target");
    int hits = 0;
    target->addEventListener(events::kTouch, [&](Event&) { ++hits; });
    for (auto _ : state) {
        stage->touch(TouchPhase::Began, p.x, p.y);
        stage->touch(TouchPhase::Ended, p.x, p.y);
    }
    if (hits == 0) state.SkipWithError("the touch missed its target");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TouchThrough2000Objects)->Unit(benchmark::kMicrosecond);

void BM_HitTest2000Objects(benchmark::State& state) {
    auto stage = std::make_shared<Stage>();
    auto target = std::make_shared<Image>(benchTexture());
    target->setPosition(1216, 656);
    stage->addChild(target);
    auto images = buildTree(*stage);
    Point p{1250, 690};
    if (stage->hitTest(p) != target.get()) state.SkipWithError("the probe misses its target");
    for (auto _ : state) benchmark::DoNotOptimize(stage->hitTest(p));
}
BENCHMARK(BM_HitTest2000Objects)->Unit(benchmark::kMicrosecond);

void BM_EnterFrame2000Listeners(benchmark::State& state) {
    auto stage = std::make_shared<Stage>();
    auto images = buildTree(*stage);
    long calls = 0;
    for (auto& img : images) img->addEventListener(events::kEnterFrame, [&](Event&) { ++calls; });
    for (auto _ : state) stage->dispatchEnterFrame();
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_EnterFrame2000Listeners)->Unit(benchmark::kMicrosecond);

// The animation clock of a level: N registered frame animations, half of them
// playing, half paused (a dragon's idle cycle waits its turn).
void BM_AnimationClockTick(benchmark::State& state) {
    const int n = int(state.range(0));
    AnimationClock clock;
    std::vector<FrameAnimationPtr> anims;
    std::vector<TexturePtr> frames(4, benchTexture());
    for (int i = 0; i < n; ++i) {
        auto a = std::make_shared<FrameAnimation>(frames, 12);
        if (i % 2) a->pause();
        clock.add(a);
        anims.push_back(a);
    }
    for (auto _ : state) clock.advanceTime(1.0 / 60.0);
    const int before = anims.front()->currentFrame();
    for (int tick = 0; tick < 5; ++tick) clock.advanceTime(1.0 / 60.0);  // one frame at 12 fps
    if (anims.front()->currentFrame() == before)
        state.SkipWithError("the playing animations did not advance");
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AnimationClockTick)->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMicrosecond);

// The per-frame event on a level's tree: 300 objects in nested containers of
// which 12 listen, as in a level with a handful of moving pieces.
void BM_EnterFrameLevelTree(benchmark::State& state) {
    auto stage = std::make_shared<Stage>();
    auto images = buildTree(*stage, 6, 50);
    long calls = 0;
    for (std::size_t i = 0; i < images.size(); i += 25)
        images[i]->addEventListener(events::kEnterFrame, [&](Event&) { ++calls; });
    stage->addEventListener(events::kEnterFrame, [&](Event&) { ++calls; });
    for (auto _ : state) stage->dispatchEnterFrame();
    if (calls != long(state.iterations()) * 13) state.SkipWithError("a listener was missed");
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_EnterFrameLevelTree)->Unit(benchmark::kMicrosecond);

// A bubbling event from an object six levels deep, heard by its parent and the
// stage ("triggered" from a button in a panel of a screen).
void BM_BubblingEvent(benchmark::State& state) {
    auto stage = std::make_shared<Stage>();
    std::shared_ptr<Container> parent = std::make_shared<Container>();
    stage->addChild(parent);
    for (int depth = 0; depth < 4; ++depth) {
        auto next = std::make_shared<Container>();
        parent->addChild(next);
        parent = next;
    }
    auto button = std::make_shared<Image>(benchTexture());
    parent->addChild(button);
    long heard = 0;
    parent->addEventListener(events::kTriggered, [&](Event&) { ++heard; });
    stage->addEventListener(events::kTriggered, [&](Event&) { ++heard; });
    for (auto _ : state) button->dispatchEventWith(events::kTriggered, true);
    if (heard != 2 * long(state.iterations())) state.SkipWithError("the event did not bubble");
}
BENCHMARK(BM_BubblingEvent)->Unit(benchmark::kMicrosecond);

struct NullSink : RenderSink {
    std::size_t quads = 0;
    void drawQuad(const TextureData&, const Vertex (&c)[4]) override {
        ++quads;
        benchmark::DoNotOptimize(c[3].x);
    }
};

void BM_Render2000Images(benchmark::State& state) {
    auto stage = std::make_shared<Stage>();
    auto images = buildTree(*stage);
    NullSink sink;
    for (auto _ : state) stage->render(sink, Matrix{}, 1);
    if (sink.quads != std::size_t(state.iterations()) * 2000)
        state.SkipWithError("not every image was drawn");
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_Render2000Images)->Unit(benchmark::kMicrosecond);

// A frame of a busy level as a whole: 500 images, 300 running tweens, 100
// per-frame listeners, a touch moving, timers, then drawing.
void BM_BusyLevelFrame(benchmark::State& state) {
    Runtime runtime;
    auto images = buildTree(runtime.stage(), 5, 100);
    TweenOptions opts;
    opts.repeat = -1;
    opts.yoyo = true;
    for (int i = 0; i < 300; ++i)
        runtime.tweens().to(images[i], 30, {{Prop::Y, 300}, {Prop::Rotation, 1}}, opts);
    long calls = 0;
    for (int i = 0; i < 100; ++i)
        images[i]->addEventListener(events::kEnterFrame, [&](Event&) { ++calls; });
    IntervalTimer timer(100);
    timer.onTimer = [&] { ++calls; };
    timer.start();
    runtime.queueTouch(TouchPhase::Began, 300, 300);
    NullSink sink;
    for (auto _ : state) {
        runtime.queueTouch(TouchPhase::Moved, 310, 305);
        runtime.stepVirtualFrame();
        runtime.stage().render(sink, Matrix{}, 1);
    }
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_BusyLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
